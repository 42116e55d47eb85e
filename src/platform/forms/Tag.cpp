#include "Tag.h"

#include <QObject>
#include <QVariant>

namespace forms {

namespace {
constexpr const char* kTagProperty = "Tag";
}

QString tag(const QObject* object)
{
    return object ? object->property(kTagProperty).toString() : QString();
}

void setTag(QObject* object, const QString& text)
{
    if (object)
        object->setProperty(kTagProperty, text);
}

} // namespace forms
