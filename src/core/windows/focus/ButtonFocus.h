#pragma once

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

// A command button acts only from the focus, as a control that refuses its text keeps the focus
// and nothing else happens: pressed with the mouse, by its mnemonic (Alt and the underlined
// letter), with Space or Enter, the button first takes the focus, so the check of the field left
// runs (onLeave), then the rules of the fields it reads (RulesAccept), and it does nothing when a
// rule kept the focus from it. A press refused that way never leaves the button down, so
// it cannot click on a later release. Buttons that close their window without saving
// (ClosesWithoutSaving) and buttons a click gives no focus (formatting buttons that act on the
// selection of an editor) act at once, as ever.
void ActOnlyFromFocus(QPushButton* button);

// An option button or a check box clicked while the field left refuses its text with a box: the
// box takes the release of the mouse, and the press that reaches the control afterwards is
// dropped rather than leave it down; the tab stop among the options goes back where it was.
void KeepUpAfterABox(QAbstractButton* button);

// Enter or the keypad's Enter reaching `dialog` (no control took it) presses its default button,
// which first takes the focus: false when a leave check kept the focus elsewhere, so the key must
// do nothing.
bool DefaultButtonMayAct(QWidget* dialog, const QKeyEvent* event);
