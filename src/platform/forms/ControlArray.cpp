#include "ControlArray.h"

#include "platform/vb/VbError.h"

#include <QMetaProperty>

namespace forms {

namespace {

void copyWidgetBasics(const QWidget& from, QWidget& to)
{
    to.setGeometry(from.geometry());
    to.setEnabled(!from.testAttribute(Qt::WA_Disabled));
    to.setFont(from.font());
    to.setPalette(from.palette());
    to.setAutoFillBackground(from.autoFillBackground());
    to.setStyleSheet(from.styleSheet());
    to.setToolTip(from.toolTip());
    to.setFocusPolicy(from.focusPolicy());
    to.setAttribute(Qt::WA_TransparentForMouseEvents, from.testAttribute(Qt::WA_TransparentForMouseEvents));
    if (from.testAttribute(Qt::WA_SetCursor))
        to.setCursor(from.cursor());
}

} // namespace

void copyProperties(const QObject& from, QObject& to)
{
    setTag(&to, tag(&from));
    const QMetaObject* base = &QObject::staticMetaObject;
    const auto* fromWidget = qobject_cast<const QWidget*>(&from);
    auto* toWidget = qobject_cast<QWidget*>(&to);
    if (fromWidget && toWidget) {
        base = &QWidget::staticMetaObject;
        copyWidgetBasics(*fromWidget, *toWidget);
    }
    const QMetaObject* source = from.metaObject();
    const QMetaObject* target = to.metaObject();
    for (int i = base->propertyCount(); i < source->propertyCount(); ++i) {
        const QMetaProperty property = source->property(i);
        if (!property.isWritable() || !property.isStored() || !property.isDesignable())
            continue;
        const int targetIndex = target->indexOfProperty(property.name());
        if (targetIndex < 0)
            continue;
        const QMetaProperty targetProperty = target->property(targetIndex);
        if (!targetProperty.isWritable() || !property.metaType().isEqualityComparable())
            continue;
        const QVariant value = property.read(&from);
        if (value != targetProperty.read(&to))
            targetProperty.write(&to, value);
    }
}

namespace detail {

void raiseElementMissing(int index)
{
    throw vb::VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

void raiseAlreadyLoaded()
{
    throw vb::VbError(360, QStringLiteral("Object already loaded"));
}

void raiseDesignTimeElement()
{
    throw vb::VbError(362, QStringLiteral("Can't unload controls created at design time"));
}

namespace {
constexpr const char* kNextOrder = "trovoProximaOrdemCriacao";
constexpr const char* kOrder = "trovoOrdemCriacao";
} // namespace

void markCreationOrder(QWidget& element)
{
    // The counter lives on the window, so that the elements of every array of one window
    // share it whatever their parent inside it.
    QWidget* window = element.window();
    const qint64 next = window->property(kNextOrder).toLongLong() + 1;
    window->setProperty(kNextOrder, next);
    element.setProperty(kOrder, next);
}

void forgetCreationOrder(QWidget& element) { element.setProperty(kOrder, QVariant()); }

} // namespace detail

qint64 creationOrder(const QObject* element)
{
    return element ? element->property(detail::kOrder).toLongLong() : 0;
}
} // namespace forms
