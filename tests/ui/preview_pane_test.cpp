// The picture pane of the Qt selection window: there only once the window is wide enough for
// it, or after Show Picture; the picture a loader gives for the selected line arrives in it,
// scaled to fit with its proportions kept, and "No picture" where the loader has none.
#include <QAction>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <atomic>
#include <string>

#include "forms/preview_pane.h"
#include "forms/program_forms.h"
#include "ui/classic_layout.h"
#include "ui/demo_folders.h"
#include "ui/picture_pane.h"
#include "ui/selection_run.h"

using hb::test::AircraftList;
using hb::test::DemoFolders;
using hb::test::SelectionRun;

namespace {

QWidget* Client(hb::ui::SelectionWindow* window) {
  return window->findChild<QWidget*>("client");
}

// `width` by `height` pixels of one colour.
hb::Picture Solid(int width, int height, QRgb colour) {
  hb::Picture picture{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(qRed(colour)),
                                             static_cast<std::uint8_t>(qGreen(colour)),
                                             static_cast<std::uint8_t>(qBlue(colour)), 255});
  }
  return picture;
}

}  // namespace

class PreviewPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void ThePaneIsThereOnlyInAWindowWideEnoughForIt();
  void ThePictureOfTheSelectedLineArrivesInThePane();
};

void PreviewPaneTest::ThePaneIsThereOnlyInAWindowWideEnoughForIt() {
  DemoFolders folders(true);
  SelectionRun run;
  std::atomic<int> loads = 0;
  run.program->SetPictureLoader([&](const hb::AircraftEntry&, const hb::PictureCancelled&) {
    ++loads;
    return Solid(4, 3, qRgb(0, 0, 255));
  });
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window != nullptr);
  auto* pane = window->findChild<hb::ui::PicturePane*>(hb::forms::kPreviewPaneName);
  auto* caption = window->findChild<QLabel*>(hb::forms::kPreviewCaptionName);
  QVERIFY(pane != nullptr && caption != nullptr);
  const QRect classicList = AircraftList(window)->geometry();

  // At the classic size, and one pixel short of the pane's width: no pane, nothing loaded.
  AircraftList(window)->setCurrentIndex(AircraftList(window)->model()->index(0, 0));
  const int widening = hb::ui::Twips(hb::forms::kPreviewWidening);
  for (const int extra : {0, widening - 1}) {
    window->resize(window->size() + QSize(extra, 0));
    QTRY_COMPARE(Client(window)->width(), hb::ui::Twips(5520) + extra);
    QVERIFY(!pane->isVisible());
    QVERIFY(!caption->isVisible());
  }
  QTest::qWait(100);
  QCOMPARE(loads.load(), 0);

  window->resize(window->size() + QSize(1, 0));
  QTRY_VERIFY(pane->isVisible());
  QVERIFY(caption->isVisible());
  QCOMPARE(AircraftList(window)->geometry(), classicList);
  QVERIFY(pane->geometry().left() > AircraftList(window)->geometry().right());
  QVERIFY(pane->geometry().right() < Client(window)->width());
  QTRY_VERIFY(!pane->image().isNull());

  window->resize(100, 100);
  QTRY_VERIFY(!pane->isVisible());
  QCOMPARE(AircraftList(window)->geometry(), classicList);
}

void PreviewPaneTest::ThePictureOfTheSelectedLineArrivesInThePane() {
  DemoFolders folders(true);
  SelectionRun run;
  const QRgb red = qRgb(220, 20, 20);
  std::string withPicture;  // set before any load is asked for
  run.program->SetPictureLoader(
      [&](const hb::AircraftEntry& entry, const hb::PictureCancelled&) -> hb::Picture {
        if (entry.Title != withPicture) {
          throw hb::NoPicture("none");
        }
        return Solid(40, 10, red);  // four times as wide as tall
      });
  hb::ui::SelectionWindow* window = run.Open();
  QVERIFY(window != nullptr);
  QListView* list = AircraftList(window);
  withPicture = list->model()->index(0, 0).data().toString().toStdString();
  auto* pane = window->findChild<hb::ui::PicturePane*>(hb::forms::kPreviewPaneName);
  auto* caption = window->findChild<QLabel*>(hb::forms::kPreviewCaptionName);

  auto* showPicture = window->findChild<QAction*>("showPictureItem");
  QVERIFY(showPicture != nullptr);
  showPicture->trigger();
  QTRY_COMPARE(Client(window)->width(),
               hb::ui::Twips(5520) + hb::ui::Twips(hb::forms::kPreviewWidening));
  QVERIFY(pane->isVisible());

  list->setCurrentIndex(list->model()->index(0, 0));
  QTRY_VERIFY(!pane->image().isNull());
  // Under the picture, what removing the variant frees.
  QVERIFY(caption->text().startsWith(QStringLiteral("Removing frees ")));
  QCOMPARE(pane->image().pixel(0, 0), red);
  // Drawn as wide as the pane lets it and centred, so the pane's own face shows above and below.
  const QImage drawn = pane->grab().toImage();
  const QPoint centre = pane->contentsRect().center();
  QCOMPARE(drawn.pixel(centre), red);
  QCOMPARE(drawn.pixel(pane->contentsRect().left() + 2, centre.y()), red);
  QVERIFY(drawn.pixel(centre.x(), pane->contentsRect().top() + 2) != red);
  QVERIFY(drawn.pixel(centre.x(), pane->contentsRect().bottom() - 2) != red);

  list->setCurrentIndex(list->model()->index(1, 0));
  QTRY_COMPARE(pane->text(), QStringLiteral("No picture"));
  QVERIFY(pane->image().isNull());
  QVERIFY(caption->text().startsWith(QStringLiteral("Removing frees ")));
}

QTEST_MAIN(PreviewPaneTest)
#include "preview_pane_test.moc"
