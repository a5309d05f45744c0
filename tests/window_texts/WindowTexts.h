#pragma once
// The texts a window shows: its labels and title, the captions of its buttons and check
// boxes, the rows of its lists and drop-downs, the text of its fields and the tool tips.
#include <QSet>
#include <QString>

class QWidget;

namespace window_texts {

QSet<QString> TextsOf(const QWidget* Window);
// A text as the comparison takes it: the mnemonic "&" dropped, blanks around it and inside
// folded into one.
QString Plain(const QString& Text);

}  // namespace window_texts
