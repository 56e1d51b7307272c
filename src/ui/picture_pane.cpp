// PicturePane's drawing.
#include "ui/picture_pane.h"

#include <QPainter>

namespace hb::ui {

PicturePane::PicturePane(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PicturePane::SetPicture(const Picture& picture) {
  // Copied: the image must not point into pixels the controller lets go.
  image_ = QImage(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                  QImage::Format_RGBA8888)
               .copy();
  text_.clear();
  update();
}

void PicturePane::SetText(const QString& text) {
  // A null image is what makes paintEvent draw the text, so the old picture has to go here.
  image_ = QImage();
  text_ = text;
  update();
}

void PicturePane::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // The area inside the frame, so neither picture nor text covers the border drawn above.
  const QRect room = contentsRect();
  if (image_.isNull()) {
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, text_);
    return;
  }
  // The largest size of the same proportions that fits, enlarging small pictures too: 400x200 in a
  // 200x300 room becomes 200x100, with about 100 pixels left above and below.
  const QSize size = image_.size().scaled(room.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), size);
  target.moveCenter(room.center());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
}

}  // namespace hb::ui
