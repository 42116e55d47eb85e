#include "Tag.h"

#include <QObject>
#include <QVariant>

namespace forms {

namespace {
constexpr const char* kTagProperty = "Tag";

// Whether the object holds a Tag. Asking the object for a property by its name first walks
// every declared property of its classes (some seventy for a widget); the list of its
// dynamic properties is at hand, and most controls never get a Tag.
bool temTag(const QObject& object)
{
    return object.dynamicPropertyNames().contains(kTagProperty);
}
} // namespace

QString tag(const QObject* object)
{
    return object && temTag(*object) ? object->property(kTagProperty).toString() : QString();
}

void setTag(QObject* object, const QString& text)
{
    // An empty Tag reads as no Tag: an object without one keeps none.
    if (object && (!text.isEmpty() || temTag(*object)))
        object->setProperty(kTagProperty, text);
}

} // namespace forms
