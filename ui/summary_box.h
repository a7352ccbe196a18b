#pragma once
// The summary box: lines of text in the palette's text colour on its base
// colour, inside a plain one-pixel frame, wrapped at the box's width and drawn
// exactly where a read-only plain-text edit box puts them. Only the program
// writes it (it is disabled and never takes the focus), so it lays out and
// paints its text itself rather than carrying a text editor, which would cost
// the start a document, two scroll bars and three layouts before the first
// frame. Screen readers read it as read-only text.

#include <QFrame>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace ui {

class SummaryBox : public QFrame {
  Q_OBJECT
 public:
  explicit SummaryBox(QWidget* parent = nullptr);
  ~SummaryBox() override;

  // Paragraphs are separated by "\n".
  void set_text(const QString& text);
  const QString& text() const { return text_; }

  // Between the frame and the text, on every side.
  static constexpr int TEXT_MARGIN = 1;

  // The laid-out text, in contents coordinates (inside the frame): one layout
  // per paragraph. Laid out when first asked for after a change.
  const std::vector<std::unique_ptr<QTextLayout>>& paragraphs() const;
  // Height the laid-out text takes inside the frame, its top margin included.
  int text_height() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void lay_out() const;

  QString text_;
  mutable std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  mutable qreal text_bottom_ = 0;
  mutable bool laid_out_ = false;
};

}  // namespace ui
