// Conversions between the core's byte texts and Qt strings, through the code page.
#include "ui/qt_text.h"

#include <QByteArray>
#include <optional>
#include <string_view>

#include "platform/code_page.h"

namespace hb::ui {

// Text passes here between the program's ANSI code page and Qt's Unicode strings, with UTF-8 as
// the step between. Pure ASCII skips the code page in both directions.
QString ShownText(const std::string& bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (!IsAscii(bytes)) {
    if (const std::optional<std::string> utf8 = Utf8FromAnsi(bytes, AnsiCodePage())) {
      return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
    }
  }
  // ASCII text ends here too, since Latin-1 gives its bytes the same characters.
  return QString::fromLatin1(bytes.data(), size);
}

std::optional<std::string> AnsiBytes(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  if (IsAscii(bytes)) {
    return std::string(bytes);
  }
  // A failed conversion goes to the caller as an empty optional; PathBytes is the one that falls
  // back to UTF-8.
  return AnsiFromUtf8(bytes, AnsiCodePage());
}

std::string PathBytes(const QString& path) {
  if (std::optional<std::string> ansi = AnsiBytes(path)) {
    return std::move(*ansi);
  }
  const QByteArray utf8 = path.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace hb::ui
