/*
 * Draws read-only wrapped text in a frame and offers it to screen readers. set_text stores the
 * text and marks the layout stale, as do resizes and font or direction changes. paragraphs() and
 * text_height() lay the text out again when it is stale, one QTextLayout per "\n"-separated
 * paragraph, and paintEvent draws those layouts. An accessibility factory, installed by the first
 * box, maps offsets in the whole text to paragraph positions and back.
 */
#include "ui/summary_box.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <optional>
#include <utility>

namespace ui {
namespace {

// Where a character of the whole text lies: its paragraph and its position in it.
struct TextPosition {
  std::size_t paragraph;
  int offset;
};

// Walks the paragraphs, taking off each one's length plus one for its separator. For paragraphs
// "ab" and "cde", offset 4 gives paragraph 1, offset 1, and offset 2 gives paragraph 0, offset 2,
// the separator's place. An offset past the end gives nothing.
std::optional<TextPosition> position_of(const SummaryBox& box, int offset) {
  const auto& paragraphs = box.paragraphs();
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const auto length = static_cast<int>(paragraphs[i]->text().size());
    if (offset <= length) return TextPosition{i, offset};
    offset -= length + 1;  // and the "\n" after it
  }
  return std::nullopt;
}

// The inverse of position_of: it adds each earlier paragraph's length plus one, so {1, 1} above
// gives 2 + 1 + 1 = 4.
int text_offset(const SummaryBox& box, const TextPosition& position) {
  int offset = 0;
  for (std::size_t i = 0; i < position.paragraph; ++i)
    offset += static_cast<int>(box.paragraphs()[i]->text().size()) + 1;
  return offset + position.offset;
}

// Read-only text for screen readers: the whole text, character places and hit
// testing; it has no caret and no selection.
class SummaryBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit SummaryBoxAccessible(SummaryBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return box().text();
    return QAccessibleWidget::text(kind);
  }

  QString text(int start, int end) const override { return box().text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(box().text().size()); }

  QRect characterRect(int offset) const override {
    const std::optional<TextPosition> at = position_of(box(), offset);
    if (!at) return {};
    const QTextLayout& layout = *box().paragraphs()[at->paragraph];
    const QTextLine line = layout.lineForTextPosition(at->offset);
    if (!line.isValid()) return {};
    // The character's width is the distance between its caret positions, at least one pixel, so a
    // zero-width character still gets a box.
    const qreal left = line.cursorToX(at->offset);
    const qreal right = line.cursorToX(at->offset + 1);
    const QRectF in_contents(left, line.y(), std::max<qreal>(right - left, 1), line.height());
    // Layouts use contents coordinates, so the rectangle is shifted into the widget and then
    // mapped to the screen.
    const QRect in_box = in_contents.toAlignedRect().translated(box().contentsRect().topLeft());
    return QRect(box().mapToGlobal(in_box.topLeft()), in_box.size());
  }

  int offsetAtPoint(const QPoint& point) const override {
    // Only the vertical band of each line is tested; a point in no line's band gives -1.
    const QPointF in_contents = box().mapFromGlobal(point) - box().contentsRect().topLeft();
    const auto& paragraphs = box().paragraphs();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      for (int n = 0; n < paragraphs[i]->lineCount(); ++n) {
        const QTextLine line = paragraphs[i]->lineAt(n);
        if (in_contents.y() >= line.y() && in_contents.y() < line.y() + line.height()) {
          return text_offset(box(), {i, line.xToCursor(in_contents.x())});
        }
      }
    }
    return -1;
  }

  // There is no caret and no selection, so every selection call reports zero or does nothing.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  // The factory below builds this interface only for a SummaryBox.
  const SummaryBox& box() const { return *static_cast<const SummaryBox*>(widget()); }
};

QAccessibleInterface* summary_box_accessible(const QString&, QObject* object) {
  if (auto* box = qobject_cast<SummaryBox*>(object)) return new SummaryBoxAccessible(box);
  return nullptr;
}

}  // namespace

SummaryBox::SummaryBox(QWidget* parent) : QFrame(parent) {
  // The static initialiser installs the factory once, however many boxes are made.
  static const bool factory_installed = [] {
    QAccessible::installFactory(summary_box_accessible);
    return true;
  }();
  (void)factory_installed;
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setFocusPolicy(Qt::NoFocus);
}

SummaryBox::~SummaryBox() = default;

void SummaryBox::set_text(const QString& text) {
  // The same text needs no relayout, repaint or accessibility event.
  if (text == text_) return;
  // The old text goes into the update event, which reports the whole text replaced from offset 0.
  const QString before = std::exchange(text_, text);
  laid_out_ = false;
  update();
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent changed(this, 0, before, text_);
    QAccessible::updateAccessibility(&changed);
  }
}

// Each paragraph wraps at word boundaries, or anywhere when a word is wider
// than the box; lines stack with their leading, as a plain-text edit box lays
// out its blocks.
void SummaryBox::lay_out() const {
  paragraphs_.clear();
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  // Lines are the contents width less a margin on each side: a 200-pixel contents width gives 198.
  const qreal width = contentsRect().width() - 2 * TEXT_MARGIN;
  qreal y = TEXT_MARGIN;
  for (const QString& paragraph : text_.split(u'\n')) {
    auto layout = std::make_unique<QTextLayout>(paragraph, font());
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      line.setPosition(QPointF(TEXT_MARGIN, y));
      y += line.height();
      // A negative leading pulls the next line up by its ceiling, so -1.5 moves it up by 1.
      if (line.leading() < 0) y += std::ceil(line.leading());
    }
    layout->endLayout();
    paragraphs_.push_back(std::move(layout));
  }
  text_bottom_ = y;
  laid_out_ = true;
}

const std::vector<std::unique_ptr<QTextLayout>>& SummaryBox::paragraphs() const {
  if (!laid_out_) lay_out();
  return paragraphs_;
}

int SummaryBox::text_height() const {
  if (!laid_out_) lay_out();
  return static_cast<int>(std::ceil(text_bottom_));
}

void SummaryBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect contents = contentsRect();
  painter.fillRect(contents, palette().base());
  painter.setClipRect(contents);
  painter.setPen(palette().text().color());
  // Each layout is drawn offset by the contents rectangle's top left, because its lines are
  // positioned inside the frame.
  for (const auto& paragraph : paragraphs()) paragraph->draw(&painter, contents.topLeft());
}

void SummaryBox::resizeEvent(QResizeEvent* event) {
  // The wrap width follows the size, so the next paint or query lays the text out again.
  laid_out_ = false;
  QFrame::resizeEvent(event);
}

void SummaryBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
    laid_out_ = false;
  QFrame::changeEvent(event);
}

}  // namespace ui
