// The program's name and version as the windows show them.
namespace hb::ui {
extern const char* const kProgramCaption;
const char* const kProgramCaption = "Hangarbroom v5.0";
}  // namespace hb::ui
