// The mouse wheel over a form: a list or number field takes it only once the
// user has clicked or tabbed into it, so that scrolling the form never changes
// an input under the pointer (as KDE's settings pages do).
#pragma once

class QWidget;

// Every list (QComboBox) and spin box under `korijen`, present now: focus by
// click or Tab only, and a wheel over one without focus goes on to the
// scrolling area around it.
void tocak_samo_uz_fokus(QWidget* korijen);
