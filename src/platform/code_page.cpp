// CodePageForLocale, AnsiCodePage and its override, IsAscii; the conversions live per platform.
#include "platform/code_page.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/system_code_page.h"

namespace hb {

namespace {

struct CodePageLocales {
  unsigned codePage;
  // Language, territory and modifier without the codeset, separated by spaces.
  std::string_view locales;
};

// What Wine 8 reports by GetACP for LANG set to each installed glibc locale and each bare
// language (as "xx_YY.UTF-8@mod", "xx.UTF-8"), where that is not 1252. Wine knows a locale only by
// its whole name: "az", "sr", "uz" and "bs" are known but "az_AZ", "sr_RS", "uz_UZ" and "bs_BA" are
// not, and give 1252 like every other name it does not know. The double-byte pages Wine reports
// for Chinese, Japanese and Korean are left out on purpose: a byte there may be half a character
// and its second half a backslash or an ASCII letter, which the program's one-byte text cannot
// carry, so those locales keep 1252.
constexpr CodePageLocales kLocales[] = {
    {874, "th th_TH"},
    {1250,
     "bs cs cs_CZ hr hr_HR hu hu_HU pl pl_PL ro ro_RO sk sk_SK sl sl_SI sq sq_AL sr sr_RS@latin tk "
     "tk_TM"},
    {1251,
     "be be_BY bg bg_BG ky ky_KG mk mk_MK mn mn_MN ru ru_RU sah sah_RU tg tg_TJ tt tt_RU "
     "tt_RU@iqtelif uk uk_UA uz_UZ@cyrillic"},
    {1253, "el el_GR el_GR@euro"},
    {1254, "az tr tr_TR uz"},
    {1255, "he he_IL"},
    {1256,
     "ar ar_AE ar_BH ar_DZ ar_EG ar_IQ ar_JO ar_KW ar_LB ar_LY ar_MA ar_OM ar_QA ar_SA ar_SY ar_TN "
     "ar_YE ckb ckb_IQ fa fa_IR ku sd ug ug_CN ur ur_IN ur_PK"},
    {1257, "et et_EE lt lt_LT lv lv_LV"},
    {1258, "vi vi_VN"},
    {65001,
     "am am_ET as as_IN bn bn_BD bn_IN bo bo_CN chr chr_US dv dv_MV dz dz_BT gu gu_IN hi hi_IN hy "
     "hy_AM ka ka_GE kk kk_KZ km km_KH kn kn_IN kok kok_IN ks_IN@devanagari lo lo_LA mi mi_NZ ml "
     "ml_IN mni mni_IN mr mr_IN mt mt_MT my my_MM ne ne_NP om om_ET or or_IN pa pa_IN ps ps_AF sa "
     "sa_IN sd_IN@devanagari si si_LK so so_SO st st_ZA ta ta_IN ta_LK te te_IN ti ti_ER ti_ET ts "
     "ts_ZA ve ve_ZA yi"},
};

std::atomic<unsigned> overridden{0};

}  // namespace

unsigned CodePageForLocale(std::string_view locale) {
  std::string name(locale.substr(0, locale.find_first_of(".@")));
  if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
    name += locale.substr(at);
  }
  for (const CodePageLocales& row : kLocales) {
    std::string_view rest = row.locales;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      if (rest.substr(0, space) == name) {
        return row.codePage;
      }
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  return 1252;
}

unsigned AnsiCodePage() {
  if (const unsigned codePage = overridden.load(std::memory_order_relaxed)) {
    return codePage;
  }
  return SystemAnsiCodePage();
}

void OverrideAnsiCodePage(unsigned codePage) {
  overridden.store(codePage, std::memory_order_relaxed);
}

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: every path the program passes to the disk goes through here.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kHighBits) != 0) {
      return false;
    }
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace hb
