#pragma once
// Control arrays of the form runtime: controls of one name told apart by an index.
// Element 0 is the template, created with the array and kept hidden; Load(n) creates
// element n beside it (same parent) with the template's properties, hidden, and
// Unload(n) destroys it again. Elements keep their own Tag: a control loaded for a screen
// object is registered with its kind name there as it is loaded, so the clearing of the
// screen finds it even when showing it failed half-way. Indices run from 0 to 32767.
#include "Tag.h"
#include "VbTimer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace forms {

// What a loaded element takes from its template: the Tag; for widgets the place and
// size, the enabled state, font, colours, background filling, style sheet, tool tip,
// focus policy, mouse transparency and a cursor of its own; then every writable design
// property that the element's classes declare above QWidget (QObject for other objects),
// such as a label's text or a timer's interval, where the template's value differs from
// the new element's and can be compared. The visible state is not copied.
//
// `iniciais`, kept by an array, holds what a fresh element of the array has in those
// design properties, read from the first element it makes: every element starts alike, so
// later loads compare the template with it instead of reading each new element again.
struct ValoresIniciais {
    std::vector<QVariant> valores;
    bool lidos = false;
};
void copyProperties(const QObject& from, QObject& to, ValoresIniciais* iniciais = nullptr);

namespace detail {
[[noreturn]] void raiseElementMissing(int index); // 340
[[noreturn]] void raiseAlreadyLoaded();                                // 360
[[noreturn]] void raiseDesignTimeElement();                            // 362
// Numbers a loaded widget after every widget loaded before it (in its window and any other).
void markCreationOrder(QWidget& element);
// An unloaded element, still there until the event loop deletes it, is loaded no more.
void forgetCreationOrder(QWidget& element);
}

// The place of a loaded element in the order in which elements were loaded (a number
// that grows with each, in every window); 0 for a template, an unloaded element (which
// lingers until the event loop deletes it) or a widget that no control array loaded. Stacking
// changes (raise, lower) leave it alone, so a walk over the window's controls in this
// order meets them as they were created.
qint64 creationOrder(const QObject* element);

template <class T>
class ControlArray {
    static_assert(std::is_base_of_v<QObject, T>, "control arrays hold QObjects");

public:
    using Parent = std::conditional_t<std::is_base_of_v<QWidget, T>, QWidget, QObject>;
    // Makes one element under the given parent; by default `new T(parent)`.
    using Factory = std::function<T*(Parent* parent)>;
    // Called after each Load with the new element, for wiring its events to the index.
    using LoadHandler = std::function<void(int index, T& element)>;

    static constexpr int kMaxIndex = 32767;

    // Creates the template, element 0, as a hidden child of `parent` named `name`.
    ControlArray(const QString& name, Parent* parent, Factory make = {})
        : m_name(name), m_make(make ? std::move(make) : Factory([](Parent* p) { return new T(p); }))
    {
        T* element = m_make(parent);
        element->setObjectName(m_name);
        hide(*element);
        m_elements[0] = element;
    }

    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& name() const { return m_name; }

    bool IsLoaded(int index) const
    {
        const auto it = m_elements.find(index);
        return it != m_elements.end() && !it->second.isNull();
    }

    // Element `index`; fails with 340 when it is not loaded.
    T* operator[](int index) const
    {
        if (!IsLoaded(index))
            detail::raiseElementMissing(index);
        return m_elements.at(index).data();
    }

    // Loads element `index` from the template and returns it. Fails with 360 when it is
    // already loaded and with 340 for an index outside 0 to 32767 or when the template
    // is gone.
    T* Load(int index) { return load(index, nullptr); }

    // Loads element `index` as above, registered with its kind: its Tag is `kind` before
    // the load handlers run and before the caller touches it.
    T* Load(int index, const QString& kind) { return load(index, &kind); }

    // Destroys element `index`: it sends no more signals and goes at the next turn of the
    // event loop, so an element may unload itself from its own event. Fails with 362 for
    // the template and with 340 when the element is not loaded.
    void Unload(int index)
    {
        if (index == 0 && IsLoaded(0))
            detail::raiseDesignTimeElement();
        if (!IsLoaded(index))
            detail::raiseElementMissing(index);
        T* element = m_elements.at(index).data();
        m_elements.erase(index);
        if constexpr (std::is_base_of_v<QWidget, T>)
            detail::forgetCreationOrder(*element);
        element->blockSignals(true);
        if constexpr (std::is_base_of_v<VbTimer, T>)
            element->setEnabled(false);
        hide(*element);
        element->deleteLater();
    }

    // Unloads every element but the template.
    void UnloadAll()
    {
        for (int index : loadedIndices())
            if (index != 0)
                Unload(index);
    }

    // The loaded indices in ascending order, the template's 0 included.
    std::vector<int> loadedIndices() const
    {
        std::vector<int> indices;
        for (const auto& [index, element] : m_elements)
            if (!element.isNull())
                indices.push_back(index);
        return indices;
    }

    // Number of loaded elements (template included), lowest and highest loaded index.
    int Count() const { return static_cast<int>(loadedIndices().size()); }
    int LBound() const { const auto i = loadedIndices(); return i.empty() ? 0 : i.front(); }
    int UBound() const { const auto i = loadedIndices(); return i.empty() ? 0 : i.back(); }

    void setLoadHandler(LoadHandler handler) { m_onLoad = std::move(handler); }
    // Adds a handler run after those already set, for a second concern that wires the
    // same elements.
    void addLoadHandler(LoadHandler handler)
    {
        m_onLoad = [antes = std::move(m_onLoad), depois = std::move(handler)](int index, T& element) {
            if (antes)
                antes(index, element);
            depois(index, element);
        };
    }

private:
    T* load(int index, const QString* kind)
    {
        if (index < 0 || index > kMaxIndex || !IsLoaded(0))
            detail::raiseElementMissing(index);
        if (IsLoaded(index))
            detail::raiseAlreadyLoaded();
        T* templ = m_elements.at(0).data();
        T* element = m_make(static_cast<Parent*>(templ->parent()));
        element->setObjectName(m_name);
        copyProperties(*templ, *element, &m_iniciais);
        if (kind)
            setTag(element, *kind);
        hide(*element);
        if constexpr (std::is_base_of_v<QWidget, T>)
            detail::markCreationOrder(*element);
        m_elements[index] = element;
        if (m_onLoad)
            m_onLoad(index, *element);
        return element;
    }

    static void hide(T& element)
    {
        if constexpr (std::is_base_of_v<QWidget, T>)
            element.hide();
    }

    QString m_name;
    Factory m_make;
    LoadHandler m_onLoad;
    std::map<int, QPointer<T>> m_elements;
    ValoresIniciais m_iniciais;
};

} // namespace forms
