#include "ui/controls/image_number_box.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

#include "calc/integer_text.h"
#include "lifecycle/lifecycle.h"
#include "ui/controls/qt_text.h"

namespace ui {
namespace {

bool printable(QChar c) { return c.unicode() >= 32 && c.unicode() != 127; }
bool accepted(QChar c) { return (c >= u'0' && c <= u'9') || c == u'-'; }

// Only keys that type printable text are filtered. Editing, movement and
// clipboard keys go to QLineEdit as they are, Delete among them: its text is
// code 127. Shortcuts (Ctrl+V pastes unfiltered) never type their text; Alt
// and AltGr (Ctrl+Alt) combinations do.
bool types_text(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool shortcut =
      (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
  const QString text = event.text();
  return !shortcut && std::any_of(text.begin(), text.end(), printable);
}

}  // namespace

ImageNumberBox::ImageNumberBox(QWidget* parent) : QLineEdit(parent) {}

void ImageNumberBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (types_text(*event) && !std::all_of(text.begin(), text.end(), accepted)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ImageNumberBox::inputMethodEvent(QInputMethodEvent* event) {
  // Input methods commit whole strings that never pass keyPressEvent.
  QString commit = event->commitString();
  commit.removeIf([](QChar c) { return !accepted(c); });
  if (commit == event->commitString()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(commit, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
}

void ImageNumberBox::focusOutEvent(QFocusEvent* event) {
  // The box's own context menu borrows the focus without leaving the box.
  if (!lifecycle::events_blocked() && event->reason() != Qt::PopupFocusReason) normalise();
  QLineEdit::focusOutEvent(event);
}

void ImageNumberBox::normalise() {
  const QString normalised = qt_text(calc::normalised_integer_text(core_text(text())));
  if (normalised == text()) return;
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  setText(normalised);
  setCursorPosition(caret);
}

}  // namespace ui
