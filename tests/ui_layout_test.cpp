// The main window as built from its layout: every control's name, parent,
// place, texts, colours and flags, the stacking order, the window itself.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextBlock>

#include "support/window_test.h"
#include "ui/controls/painted_label.h"

using test::find;

// Every slot checks the window held in window_, which comes from test::WindowTest. The data-driven
// slots tag each row with a control's object name, and the test slot finds that control again
// through QTest::currentDataTag.
class LayoutTest : public test::WindowTest {
  Q_OBJECT

 private slots:

  void controls_data();
  void controls();
  void edit_box_colours_data();
  void edit_box_colours();
  void label_gradients_data();
  void label_gradients();
  void stacking_order();
  void combo_boxes();
  void combo_list_rows_and_height();
  void summary_box_shows_three_lines();
  void status_bar();
  void window_settings();
  void window_is_centred_and_fixed();
};

void LayoutTest::controls_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("place");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("focus_stop");
  QTest::addColumn<QString>("accessible_name");

  // Heights of single-line boxes, combo boxes, the summary box and the status
  // bar follow the platform and are checked elsewhere.
  struct Row {
    const char* name;
    const char* parent;
    QRect place;
    const char* text;
    bool focus_stop;
    // When a row gives no accessible name, the default here makes controls() expect the control's
    // accessible name to be empty.
    const char* accessible_name = "";
  };
  // A row with an empty parent expects the window itself as the parent. Rows are listed in no
  // stacking order: 外形框_武器 comes last here, yet stacking_order expects it at the bottom. place
  // gives the top-left corner and the width exactly, but for some kinds of control only a lower
  // bound on the height.
  const Row rows[] = {
      {"编辑框_提示",
       "",
       {1, 111, 323, 44},
       "软件作者：ZEK "
       "示例工作室（虚构）\n联系电话：000-0000-0000\n电子邮箱：zek.author@example.com",
       false,
       "提示"},
      {"按钮_使用说明", "", {1, 89, 324, 22}, "软件使用说明", true, "使用说明"},
      {"外形框_衣服", "", {163, 1, 161, 88}, "", false},
      {"编辑框_衣服结果", "外形框_衣服", {1, 63, 78, 24}, "DB字段Shap值", true, "衣服结果"},
      {"超级按钮_衣服计算", "外形框_衣服", {79, 65, 80, 21}, "", true, "衣服计算"},
      {"编辑框_衣服图片编号", "外形框_衣服", {70, 43, 89, 20}, "0", true, "衣服图片编号"},
      {"标签_衣服编号", "外形框_衣服", {1, 44, 70, 20}, "图片编号", false},
      {"标签_衣服素材", "外形框_衣服", {1, 24, 70, 20}, "衣服素材", false},
      {"组合框_衣服", "外形框_衣服", {70, 24, 90, 21}, "Hum.wzl", true, "衣服"},
      {"标签_衣服标题", "外形框_衣服", {1, 1, 159, 24}, "衣服外观计算(盛大素材)", false},
      {"编辑框_武器结果", "外形框_武器", {1, 63, 78, 24}, "DB字段Shap值", true, "武器结果"},
      {"超级按钮_武器计算", "外形框_武器", {79, 65, 80, 21}, "", true, "武器计算"},
      {"编辑框_武器图片编号", "外形框_武器", {70, 43, 89, 20}, "0", true, "武器图片编号"},
      {"标签_武器编号", "外形框_武器", {1, 44, 70, 20}, "图片编号", false},
      {"标签_武器素材", "外形框_武器", {1, 24, 70, 20}, "武器素材", false},
      {"组合框_武器", "外形框_武器", {70, 24, 90, 21}, "Weapon.wzl", true, "武器"},
      {"标签_武器标题", "外形框_武器", {1, 1, 159, 24}, "武器外观计算(盛大素材)", false},
      {"外形框_武器", "", {1, 1, 161, 88}, "", false},
  };
  // The row's name becomes the data tag, so names must be unique and must match the controls'
  // object names exactly, since controls() looks each one up from the tag.
  for (const Row& row : rows) {
    QTest::newRow(row.name) << QString::fromUtf8(row.parent) << row.place
                            << QString::fromUtf8(row.text) << row.focus_stop
                            << QString::fromUtf8(row.accessible_name);
  }
}

// The first matching cast decides which text is read. Any other widget, such as a plain frame,
// yields an empty string, which is why the frame rows expect "".
QString text_of(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* box = qobject_cast<QPlainTextEdit*>(control)) return box->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* label = qobject_cast<ui::PaintedLabel*>(control)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return {};
}

void LayoutTest::controls() {
  QFETCH(QString, parent);
  QFETCH(QRect, place);
  QFETCH(QString, text);
  QFETCH(bool, focus_stop);
  QFETCH(QString, accessible_name);
  // The data tag is the row name as raw bytes, and it also serves as the failure message when no
  // such control exists.
  const QByteArray name = QTest::currentDataTag();
  QWidget* control = find(*window_, name.toStdString());
  QVERIFY2(control, name);

  // An empty parent column means the control must hang directly off the window rather than off one
  // of the two frames.
  const QWidget* expected_parent =
      parent.isEmpty() ? window_.get() : find(*window_, parent.toStdString());
  QCOMPARE(control->parentWidget(), expected_parent);
  QCOMPARE(control->pos(), place.topLeft());
  // The width is pinned exactly, but the height may only grow. The summary box and the single-line
  // boxes may be taller than laid out, while combo boxes skip the height check entirely.
  QCOMPARE(control->width(), place.width());
  // A closed combo box keeps the platform's height (combo_boxes), which may be
  // lower than its place: Windows' at its interface font is 20.
  if (!qobject_cast<QComboBox*>(control)) QVERIFY(control->height() >= place.height());
  // Labels, buttons and frames paint their own fixed size, so for them the laid-out height must
  // hold exactly.
  if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
      !qobject_cast<QPlainTextEdit*>(control)) {
    QCOMPARE(control->height(), place.height());
  }
  QCOMPARE(text_of(control), text);
  QVERIFY(!control->isHidden());
  // Only the summary box 编辑框_提示 is disabled; every other control in the table must be enabled.
  QCOMPARE(control->isEnabled(), name != "编辑框_提示");
  // Any focus policy other than Qt::NoFocus counts as a focus stop, so a control can pass with
  // click-only or tab-only focus.
  QCOMPARE(control->focusPolicy() != Qt::NoFocus, focus_stop);
  QVERIFY(control->toolTip().isEmpty());
  QCOMPARE(control->accessibleName(), accessible_name);
}

void LayoutTest::edit_box_colours_data() {
  QTest::addColumn<QColor>("text");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<bool>("read_only");
  QTest::addColumn<int>("alignment");
  // The read-only boxes use a one-pixel edge, and the two editable number boxes use a two-pixel
  // edge.
  QTest::addColumn<int>("edge");  // border depth in pixels
  const QColor yellow(255, 255, 0), red(255, 0, 0), white(255, 255, 255), black(0, 0, 0);
  const int centre = Qt::AlignCenter;
  // For the summary box the alignment column is never read, because it takes the else branch
  // below; its edge is checked as frameWidth instead.
  QTest::newRow("编辑框_提示") << yellow << black << true << int(Qt::AlignLeft) << 1;
  QTest::newRow("编辑框_衣服结果") << red << black << true << centre << 1;
  QTest::newRow("编辑框_武器结果") << red << black << true << centre << 1;
  QTest::newRow("编辑框_衣服图片编号") << white << QColor(0, 128, 0) << false << centre << 2;
  QTest::newRow("编辑框_武器图片编号") << white << QColor(0, 136, 255) << false << centre << 2;
}

void LayoutTest::edit_box_colours() {
  QFETCH(QColor, text);
  QFETCH(QColor, background);
  QFETCH(bool, read_only);
  QFETCH(int, alignment);
  QFETCH(int, edge);
  QWidget* box = find(*window_, QByteArray(QTest::currentDataTag()).toStdString());
  // The summary box is disabled, so its colours are read from the Disabled group; the enabled
  // boxes are read from Active.
  const QPalette::ColorGroup group = box->isEnabled() ? QPalette::Active : QPalette::Disabled;
  QCOMPARE(box->palette().color(group, QPalette::Text), text);
  QCOMPARE(box->palette().color(group, QPalette::Base), background);
  if (auto* edit = qobject_cast<QLineEdit*>(box)) {
    // Inside the border the box's own background starts at exactly the edge depth.
    QCOMPARE(edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit), edge);
    // Read down the middle column, above the text.
    const QImage pixels = edit->grab().toImage();
    // Example: the number boxes are 89 wide, so the column sampled is 44, away from the text on
    // the left and the right.
    const int column = edit->width() / 2;
    // With edge 2, rows 0 and 1 must differ from the background and row 2 must match it. With edge
    // 1, row 0 is checked twice.
    QCOMPARE(pixels.pixelColor(column, edge), background);
    QVERIFY(pixels.pixelColor(column, edge - 1) != background);
    QVERIFY(pixels.pixelColor(column, 0) != background);
    QCOMPARE(edit->isReadOnly(), read_only);
    // Only the horizontal bits are compared, so any vertical alignment flag the box carries does
    // not matter.
    QCOMPARE(int(edit->alignment() & Qt::AlignHorizontal_Mask),
             alignment & Qt::AlignHorizontal_Mask);
  } else {
    // Any row that is not a QLineEdit must be the plain-text summary box, otherwise the test fails
    // here.
    auto* summary = qobject_cast<QPlainTextEdit*>(box);
    QVERIFY(summary);
    QVERIFY(summary->isReadOnly());
    QCOMPARE(summary->frameShape(), QFrame::Box);
    QCOMPARE(summary->frameWidth(), edge);
    QCOMPARE(summary->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
  }
}

// top is the colour of the first row inside the border, and middle is the colour of the row
// halfway down the inside.
void LayoutTest::label_gradients_data() {
  QTest::addColumn<QColor>("top");
  QTest::addColumn<QColor>("middle");
  const QColor white(255, 255, 255), grey(192, 192, 192);
  const QColor green(0, 128, 0), blue(0, 136, 255), black(0, 0, 0);
  QTest::newRow("标签_衣服编号") << white << green;
  QTest::newRow("标签_衣服素材") << white << green;
  QTest::newRow("标签_武器编号") << white << blue;
  QTest::newRow("标签_武器素材") << white << blue;
  QTest::newRow("标签_衣服标题") << grey << black;
  QTest::newRow("标签_武器标题") << grey << black;
}

// The top inner row and the middle one, at the left inner edge, clear of the caption.
void LayoutTest::label_gradients() {
  QFETCH(QColor, top);
  QFETCH(QColor, middle);
  QWidget* label = find(*window_, QByteArray(QTest::currentDataTag()).toStdString());
  QVERIFY(label);
  const QImage pixels = label->grab().toImage();
  // One border pixel is removed at the top and at the bottom. Example: height 20 gives an inner
  // height of 18 and a middle row of 1 + 9 = 10; a title height of 24 gives row 12.
  const int inner_height = label->height() - 2;
  QCOMPARE(pixels.pixelColor(1, 1), top);
  QCOMPARE(pixels.pixelColor(1, 1 + inner_height / 2), middle);
}

void LayoutTest::stacking_order() {
  // Qt paints later siblings on top: each parent's children, bottom first.
  const auto stacking = [](const QWidget* parent) {
    QStringList names;
    for (const QObject* child : parent->children()) {
      // Only named widgets count. Unnamed children, non-widget objects and Qt's own qt_-prefixed
      // helpers are left out of the order.
      if (child->isWidgetType() && !child->objectName().isEmpty() &&
          !child->objectName().startsWith(u"qt_")) {
        names << child->objectName();
      }
    }
    return names;
  };
  // The list runs bottom first, so the status bar 状态条1 lies on top of every other top-level
  // control.
  QCOMPARE(stacking(window_.get()),
           QStringList({"外形框_武器", "外形框_衣服", "按钮_使用说明", "编辑框_提示", "状态条1"}));
  QCOMPARE(stacking(find(*window_, "外形框_衣服")),
           QStringList({"标签_衣服标题", "组合框_衣服", "标签_衣服素材", "标签_衣服编号",
                        "编辑框_衣服图片编号", "超级按钮_衣服计算", "编辑框_衣服结果"}));
  QCOMPARE(stacking(find(*window_, "外形框_武器")),
           QStringList({"标签_武器标题", "组合框_武器", "标签_武器素材", "标签_武器编号",
                        "编辑框_武器图片编号", "超级按钮_武器计算", "编辑框_武器结果"}));
}

void LayoutTest::combo_boxes() {
  const std::pair<const char*, QStringList> lists[] = {
      {"组合框_武器", {"Weapon.wzl", "Weapon2.wzl", "Weapon3.wzl", "Weapon4.wzl", "Weapon5.wzl"}},
      {"组合框_衣服", {"Hum.wzl", "Hum2.wzl", "Hum3.wzl", "Hum4.wzl", "Hum5.wzl"}},
  };
  for (const auto& [name, items] : lists) {
    auto* combo = find<QComboBox>(*window_, name);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    QCOMPARE(shown, items);
    // Index 0 is selected, matching the text that controls() expects: Weapon.wzl and Hum.wzl.
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!combo->isEditable());
    // The height comes from sizeHint, not from the layout's 21, which is why controls() skips the
    // combo boxes' height.
    QCOMPARE(combo->height(), combo->sizeHint().height());  // the platform's closed height
    QCOMPARE(combo->palette().color(QPalette::Base), QColor(Qt::white));
    // Beside the arrow, the closed box has room for every file name.
    QStyleOptionComboBox option;
    // The option takes the combo's rect, font and state, so subControlRect gives the real text
    // field beside the arrow.
    option.initFrom(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    for (const QString& item : items) {
      QVERIFY2(combo->fontMetrics().horizontalAdvance(item) <= field.width(),
               qPrintable(QStringLiteral("%1 needs %2 pixels, the box shows %3")
                              .arg(item)
                              .arg(combo->fontMetrics().horizontalAdvance(item))
                              .arg(field.width())));
    }
  }
}

void LayoutTest::combo_list_rows_and_height() {
  // The popup needs a shown, active window; the second check waits because the list becomes
  // visible only after showPopup returns.
  QVERIFY(test::show_and_activate(*window_));
  auto* combo = find<QComboBox>(*window_, "组合框_武器");
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  QTRY_VERIFY(list->isVisible());
  QStyleOptionViewItem option;
  option.initFrom(list);
  // A default delegate gives the plain row height for the same option and index. The combo's own
  // delegate must make each row exactly one pixel taller.
  const QSize plain_row = QStyledItemDelegate().sizeHint(option, list->model()->index(0, 0));
  QCOMPARE(list->itemDelegate()->sizeHint(option, list->model()->index(0, 0)).height(),
           plain_row.height() + 1);
  const QRect popup = list->window()->geometry();
  // The box is mapped to global coordinates so that it can be compared with the popup's top-level
  // geometry.
  const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
  // The list drops below the box; box and list together reach at most 160 pixels.
  QVERIFY(popup.top() >= box.bottom());
  // QRect::bottom is inclusive, hence the + 1. Example: a box top of 100 and a popup bottom of 259
  // gives exactly 160, which is still allowed.
  QVERIFY2(popup.bottom() - box.top() + 1 <= 160,
           qPrintable(QString::number(popup.bottom() - box.top() + 1)));
  // All five items must lie fully inside the viewport, so the list never needs to scroll.
  for (int row = 0; row < 5; ++row)
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0))));
  combo->hidePopup();
}

void LayoutTest::summary_box_shows_three_lines() {
  auto* summary = find<QPlainTextEdit>(*window_, "编辑框_提示");
  QCOMPARE(summary->toPlainText().count(u'\n'), 2);
  QVERIFY(!summary->toPlainText().contains(u'\r'));
  // Three unwrapped lines, each one's full height inside the box's viewport.
  QVERIFY(test::show_and_activate(*window_));
  int lines = 0;
  // lineCount counts the wrapped lines of each paragraph, so a total of 3 across three paragraphs
  // means none of them wraps. Layout needs the shown window.
  for (QTextBlock block = summary->document()->begin(); block.isValid(); block = block.next())
    lines += block.lineCount();
  QCOMPARE(lines, 3);
  QTextCursor end(summary->document());
  end.movePosition(QTextCursor::End);
  const QRect last_line = summary->cursorRect(end);
  QVERIFY(summary->cursorRect(QTextCursor(summary->document())).top() >= 0);
  // The bottom of the cursor rectangle at the end of the text must lie inside the viewport, so the
  // last line is never clipped.
  QVERIFY2(last_line.bottom() < summary->viewport()->height(),
           qPrintable(QStringLiteral("last line ends at %1, viewport %2")
                          .arg(last_line.bottom())
                          .arg(summary->viewport()->height())));
  // The status bar sits right under the (possibly grown) summary box.
  auto* bar = find<QStatusBar>(*window_, "状态条1");
  // geometry().bottom() is the box's last row, so + 1 puts the bar directly below it with no gap.
  QCOMPARE(bar->y(), summary->geometry().bottom() + 1);
}

void LayoutTest::status_bar() {
  auto* bar = find<QStatusBar>(*window_, "状态条1");
  QVERIFY(!bar->isSizeGripEnabled());
  QVERIFY(test::show_and_activate(*window_));
  // The bar ends on the window's last row, which is height - 1.
  QCOMPARE(bar->geometry().bottom(), window_->height() - 1);
  QCOMPARE(bar->width(), 327);
  const QList<QLabel*> panes = bar->findChildren<QLabel*>();
  // findChildren order is relied on: the first label must be the 35-pixel caption pane and the
  // second the 292-pixel message pane (327 - 35).
  QCOMPARE(panes.size(), 2);
  QCOMPARE(panes[0]->text(), QStringLiteral("提示："));
  QCOMPARE(panes[0]->geometry(), QRect(0, 0, 35, bar->height()));
  QCOMPARE(panes[1]->text(), QStringLiteral("选择素材(或同名PAK),输入任意一张图片号开始计算。"));
  QCOMPARE(panes[1]->geometry(), QRect(35, 0, 327 - 35, bar->height()));

  // A status message (what a status tip would show) hides neither pane.
  bar->showMessage(QStringLiteral("other"));
  // A status tip sent to the help button would normally replace the bar's contents; both panes
  // must still be visible afterwards.
  QStatusTipEvent tip(QStringLiteral("tip"));
  QCoreApplication::sendEvent(find(*window_, "按钮_使用说明"), &tip);
  QVERIFY(panes[0]->isVisible() && panes[1]->isVisible());
  QCOMPARE(panes[0]->geometry(), QRect(0, 0, 35, bar->height()));
}

void LayoutTest::window_settings() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("ZEK_装备外观计算器 V1.1"));
  QVERIFY(window_->isWindow());
  // The window must be a plain top-level widget, not a dialog.
  QVERIFY(!window_->inherits("QDialog"));
  const Qt::WindowFlags flags = window_->windowFlags();
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
  // The icon at three sizes, so the window manager is offered them all: each
  // is the theme's icon of that size, pixel for pixel.
  const QIcon icon = window_->windowIcon();
  // Exactly these three sizes, in this order, must be offered.
  QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
  for (const int size : {32, 64, 128}) {
    const QImage offered = icon.pixmap(QSize(size, size)).toImage();
    const QImage theme(QStringLiteral(RES_GENERATED_DIR "/icons/app_%1.png").arg(size));
    QCOMPARE(offered.size(), theme.size());
    // Every pixel is compared, and the first mismatch fails with the size and the coordinates.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (offered.pixel(x, y) != theme.pixel(x, y))
          QFAIL(
              qPrintable(QStringLiteral("%1-pixel icon differs at %2,%3").arg(size).arg(x).arg(y)));
  }
  QCOMPARE(window_->width(), 327);
  // Equal minimum and maximum sizes fix the window's size, which window_is_centred_and_fixed
  // checks by trying to resize it.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
}

void LayoutTest::window_is_centred_and_fixed() {
  QVERIFY(test::show_and_activate(*window_));
  const QSize before = window_->size();
  // The window is asked to grow by 50 × 50, and the request must have no effect.
  window_->resize(before + QSize(50, 50));
  QCOMPARE(window_->size(), before);

  // The frame arrives from the window manager after mapping.
  QTRY_VERIFY(window_->frameGeometry().size() != window_->size());
  if (test::running_under_wine()) {
    QSKIP(
        "Wine reports a Windows frame of its own, about 11 px taller than the one the X "
        "window manager draws, so the frame's place cannot be compared");
  }
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The expected corner is found with integer division. Example: a screen 1920 wide and a frame
  // 335 wide give x = 792.
  QTRY_COMPARE(window_->frameGeometry().topLeft(),
               QPoint((screen.width() - window_->frameGeometry().width()) / 2,
                      (screen.height() - window_->frameGeometry().height()) / 2));
}

WINDOW_TEST_MAIN(LayoutTest)
#include "ui_layout_test.moc"
