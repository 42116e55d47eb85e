#pragma once
// Control arrays of the form runtime: controls of one name told apart by an index.
// Element 0 is the template, a hidden child of the array's parent; Load(n) creates
// element n beside it (same parent) with the template's properties, hidden, and
// Unload(n) destroys it again. The template is made when it is first needed (the first
// Load, or the first access to element 0), and the array's preparation configures it
// then: an array that a screen never uses makes no widget, and a hidden template does not
// sit among the shown controls that their parent walks when it paints. Until then it
// counts as loaded, as it would be, unless the parent it would go under is gone. Elements
// keep their own Tag: a control loaded for a screen object is registered with its kind name
// there as it is loaded, so the clearing of the screen finds it even when showing it failed
// half-way. Indices run from 0 to 32767.
#include "CopiaDoModelo.h"
#include "ElementosPorIndice.h"
#include "Retirada.h"
#include "Tag.h"
#include "VbTimer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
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
// The part of that copy which is not a class's own design properties: the Tag and, for
// widgets, the place, size and the rest listed above.
void copyBasics(const QObject& from, QObject& to);

namespace detail {
[[noreturn]] void raiseElementMissing(int index); // 340
[[noreturn]] void raiseAlreadyLoaded();                                // 360
[[noreturn]] void raiseDesignTimeElement();                            // 362
// Numbers a loaded widget after every widget loaded before it (in its window and any other).
void markCreationOrder(QWidget& element);
// An unloaded element, still there until the event loop deletes it, is loaded no more.
void forgetCreationOrder(QWidget& element);
// Deletes `element` when control returns to the event loop, as deleteLater does, together
// with the other elements unloaded meanwhile: one deferred deletion (one posted event,
// one wake-up of the event loop) for a whole screen's controls instead of one each.
void deleteLaterTogether(QObject* element);
}

// Marks, for as long as it lives, an event being delivered to `receiver` (the application's
// notify makes one around each event). An unloaded element that is, or holds, the receiver of
// an event still being delivered is deleted only once that delivery is over: a handler that
// runs a nested event loop (a modal window) in which its screen is replaced returns to an
// event that Qt may still pass on to the receiver's parents.
class EventoEmEntrega {
public:
    explicit EventoEmEntrega(QObject* receiver);
    ~EventoEmEntrega();
    EventoEmEntrega(const EventoEmEntrega&) = delete;
    EventoEmEntrega& operator=(const EventoEmEntrega&) = delete;
};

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

    // Configures the template right after it is made (its design properties).
    using Preparation = std::function<void(T& templ)>;
    // Finds the parent of the template when it is made (another array's template).
    using ParentOf = std::function<Parent*()>;

    static constexpr int kMaxIndex = 32767;

    // The array of elements named `name`; its template will be a hidden child of `parent`.
    ControlArray(const QString& name, Parent* parent, Factory make = {})
        : m_name(name), m_parent(parent), m_make(make ? std::move(make) : defaultFactory())
    {
    }

    // As above, the template's parent found when the template is made: for an array whose
    // elements live inside another array's template, which is then made with it.
    ControlArray(const QString& name, ParentOf parentOf, Factory make = {})
        : m_name(name), m_parentOf(std::move(parentOf)), m_make(make ? std::move(make) : defaultFactory())
    {
    }

    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& name() const { return m_name; }

    // Whether element `index` is loaded. The template is, once made until something deletes
    // it, and before it is made while its parent is there.
    bool IsLoaded(int index) const
    {
        if (index == 0 && !m_feito)
            return m_parentOf || !m_parent.isNull();
        return m_elements.element(index) != nullptr;
    }

    // Element `index` (element 0 makes the template if it is not made yet); fails with 340
    // when it is not loaded.
    T* operator[](int index) const
    {
        if (!IsLoaded(index))
            detail::raiseElementMissing(index);
        if (index == 0)
            return templ();
        return m_elements.element(index);
    }

    // The template if it has been made and is still there, else null, without making it:
    // for work that a template not made yet does not need (one that is only hidden or
    // stopped, as a new template is).
    T* madeTemplate() const
    {
        if (!m_feito)
            return nullptr;
        return m_elements.element(0);
    }

    // The template's configuration, run once right after it is made, or at once when it
    // has already been made (its design properties, set where the array is declared).
    void setPreparation(Preparation prepare)
    {
        m_prepare = std::move(prepare);
        if (T* feito = madeTemplate())
            m_prepare(*feito);
    }

    // Loads element `index` from the template and returns it. Fails with 360 when it is
    // already loaded and with 340 for an index outside 0 to 32767 or when the template
    // is gone.
    T* Load(int index) { return load(index, nullptr); }

    // Loads element `index` as above, registered with its kind: its Tag is `kind` before
    // the load handlers run and before the caller touches it.
    T* Load(int index, const QString& kind) { return load(index, &kind); }

    // Destroys element `index`: it sends no more signals and goes at the next turn of the
    // event loop (or once the events still being delivered to it are, see EventoEmEntrega),
    // so an element may unload itself from its own event. Fails with 362 for
    // the template and with 340 when the element is not loaded.
    void Unload(int index)
    {
        if (index == 0 && IsLoaded(0))
            detail::raiseDesignTimeElement();
        if (!IsLoaded(index))
            detail::raiseElementMissing(index);
        T* element = m_elements.element(index);
        m_elements.erase(index);
        if constexpr (std::is_base_of_v<QWidget, T>)
            detail::forgetCreationOrder(*element);
        retiraElemento(*element);
        if constexpr (std::is_base_of_v<VbTimer, T>)
            element->setEnabled(false);
        hide(*element);
        detail::deleteLaterTogether(element);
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
        if (!m_feito && IsLoaded(0))
            indices.push_back(0);
        m_elements.forEach([&indices](int index, T&) { indices.push_back(index); });
        return indices;
    }

    // Calls `f(index, element)` for each loaded element but the template, in ascending
    // order, without gathering the indices first; `f` must not load or unload elements.
    template <class F>
    void forEachLoadedElement(F&& f) const
    {
        m_elements.forEach([&f](int index, T& element) {
            if (index != 0)
                f(index, element);
        });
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
        T* modelo = templ();
        T* element = m_make(static_cast<Parent*>(modelo->parent()));
        element->setObjectName(m_name);
        copiaDoModelo(*modelo, *element);
        if (kind)
            setTag(element, *kind);
        hide(*element);
        if constexpr (std::is_base_of_v<QWidget, T>)
            detail::markCreationOrder(*element);
        m_elements.set(index, element);
        if (m_onLoad)
            m_onLoad(index, *element);
        return element;
    }

    // A control of exactly the array's class that copies itself does so; any other (a
    // factory's subclass, a template replaced by one) goes through the meta-object.
    void copiaDoModelo(const T& modelo, T& element)
    {
        if constexpr (std::is_base_of_v<CopiaDoModelo, T>) {
            if (modelo.metaObject() == &T::staticMetaObject && element.metaObject() == &T::staticMetaObject) {
                copyBasics(modelo, element);
                element.copiaDoModelo(modelo);
                return;
            }
        }
        copyProperties(modelo, element, &m_iniciais);
    }

    static Factory defaultFactory()
    {
        return [](Parent* p) { return new T(p); };
    }

    // The template, made and prepared at the first call; the caller has checked that
    // element 0 is loaded.
    T* templ() const
    {
        if (m_feito)
            return m_elements.element(0);
        Parent* parent = m_parentOf ? m_parentOf() : m_parent.data();
        T* element = m_make(parent);
        element->setObjectName(m_name);
        hide(*element);
        m_elements.set(0, element);
        m_feito = true;
        if (m_prepare)
            m_prepare(*element);
        return element;
    }

    static void hide(T& element)
    {
        if constexpr (std::is_base_of_v<QWidget, T>)
            element.hide();
    }

    QString m_name;
    QPointer<Parent> m_parent;
    ParentOf m_parentOf;
    Factory m_make;
    Preparation m_prepare;
    LoadHandler m_onLoad;
    // Element 0 enters when the template is made (element 0 is asked for, or the first
    // Load), which a const access may do.
    mutable ElementosPorIndice<T> m_elements;
    mutable bool m_feito = false;
    ValoresIniciais m_iniciais;
};

} // namespace forms
