#pragma once
// The Tag of a form, control, timer or menu: a free text the player keeps on the object
// (kind names of loaded controls, command words of timers, the origin screen of a window).
// Every kind of object has one, kept beside the object for as long as the object lives;
// copying a control copies it too.
#include <QString>

class QObject;

namespace forms {

QString tag(const QObject* object);
void setTag(QObject* object, const QString& text);

} // namespace forms
