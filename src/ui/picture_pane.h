// PicturePane: the selected variant's picture beside the aircraft list, scaled to fit and
// centred, its proportions kept; or a line of text in its place.
#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

#include "preview/variant_picture.h"

namespace hb::ui {

class PicturePane : public QFrame {
 public:
  explicit PicturePane(QWidget* parent);

  void SetPicture(const Picture& picture);
  void SetText(const QString& text);
  // What the pane shows: a picture (null when it shows text) or its text.
  const QImage& image() const { return image_; }
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  QString text_;
};

}  // namespace hb::ui
