// Conversions between the core's byte texts and Qt strings.
#include "ui/qt_text.h"

#include <QFile>

namespace hb::ui {

QString ShownText(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string PathBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace hb::ui
