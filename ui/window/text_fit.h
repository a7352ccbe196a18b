#pragma once
// Texts shown whole in a box too narrow for them in the window's font: such a
// text is shown in a smaller font, the largest that its metrics say fits.

class QLineEdit;

namespace ui {

// From now on, each text the box shows that would not fit its text line is
// shown in a smaller font; a text that fits keeps the font the box inherits.
// After the box is placed: its height follows the inherited font.
void keep_texts_whole(QLineEdit& box);

}  // namespace ui
