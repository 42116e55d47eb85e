#include "ControlArray.h"

#include "TabelaAoLado.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaProperty>
#include <QPair>
#include <QPointer>
#include <QThread>
#include <optional>
#include <vector>

namespace forms {

namespace {

void copyWidgetBasics(const QWidget& from, QWidget& to)
{
    to.setGeometry(from.geometry());
    to.setEnabled(!from.testAttribute(Qt::WA_Disabled));
    to.setFont(from.font());
    // Neither palette set: both are their parent's already, and setting it would give the
    // element a palette of its own (a heap block each).
    if (from.testAttribute(Qt::WA_SetPalette) || to.testAttribute(Qt::WA_SetPalette))
        to.setPalette(from.palette());
    // Setting it, even to what it is, gives the widget its extra data (a heap block).
    if (from.autoFillBackground() != to.autoFillBackground())
        to.setAutoFillBackground(from.autoFillBackground());
    if (from.styleSheet() != to.styleSheet())
        to.setStyleSheet(from.styleSheet());
    if (from.toolTip() != to.toolTip())
        to.setToolTip(from.toolTip());
    to.setFocusPolicy(from.focusPolicy());
    to.setAttribute(Qt::WA_TransparentForMouseEvents, from.testAttribute(Qt::WA_TransparentForMouseEvents));
    if (from.testAttribute(Qt::WA_SetCursor))
        to.setCursor(from.cursor());
}

} // namespace

namespace {

// The receivers of the events being delivered on this thread, outermost first. They are
// only compared, never followed: one may be deleted while its event is delivered.
std::vector<const QObject*>& receptoresEmEntrega()
{
    thread_local std::vector<const QObject*> pilha;
    return pilha;
}

// An unloaded element held back while an event to it (or to a control inside it) is being
// delivered, with the depth of the outermost such delivery: it goes once that delivery ends.
struct ElementoRetido {
    QPointer<QObject> elemento;
    size_t profundidade;
};

std::vector<ElementoRetido>& elementosRetidos()
{
    thread_local std::vector<ElementoRetido> retidos;
    return retidos;
}

// The depth of the outermost delivery still under way to `elemento` or a control inside it,
// passing over `excepto` (the deferred deletion being delivered now); none when there is none.
std::optional<size_t> entregaEmCurso(QObject& elemento, const QObject* excepto)
{
    const std::vector<const QObject*>& pilha = receptoresEmEntrega();
    std::optional<size_t> menor;
    bool temOutros = false;
    for (const QObject* r : pilha)
        temOutros = temOutros || r != excepto;
    if (!temOutros)
        return menor;
    QList<QObject*> dentro = elemento.findChildren<QObject*>();
    dentro.append(&elemento);
    for (size_t i = 0; i < pilha.size() && !menor; ++i)
        if (pilha[i] != excepto && dentro.contains(const_cast<QObject*>(pilha[i])))
            menor = i;
    return menor;
}

// The elements unloaded since control last left the event loop. The holder itself is
// deleted later and deletes them with it; an element already gone (with its window) is
// passed over. Like an element's own deferred deletion, it is dropped with the
// application if its event loop never runs again; the elements then go with their windows.
class ElementosDescarregados : public QObject {
public:
    // The holder that gathers the elements unloaded now, made (and its deletion asked for)
    // with the first of them.
    static ElementosDescarregados& atual(QObject* app)
    {
        if (!aberto() || aberto()->m_app != app) {
            aberto() = new ElementosDescarregados(app);
            aberto()->deleteLater();
        }
        return *aberto();
    }

    void junta(QObject* elemento) { m_elementos.emplace_back(elemento); }

    ~ElementosDescarregados() override
    {
        // An element whose deletion unloads others puts them in a new holder.
        if (aberto() == this)
            aberto() = nullptr;
        const std::vector<QPointer<QObject>> elementos = std::move(m_elementos);
        for (const QPointer<QObject>& elemento : elementos) {
            // The place of an element hidden when it was unloaded was marked for repainting
            // then; without a size, its deletion does not mark it again (each mark joins
            // the window's region to repaint, rectangle by rectangle).
            if (!elemento)
                continue;
            if (const std::optional<size_t> profundidade = entregaEmCurso(*elemento, this)) {
                elementosRetidos().push_back({elemento, *profundidade});
                continue;
            }
            if (auto* w = qobject_cast<QWidget*>(elemento.data()); w && w->isHidden() && !w->isWindow())
                w->setGeometry(QRect(w->pos(), QSize()));
            delete elemento.data();
        }
    }

private:
    explicit ElementosDescarregados(QObject* app) : m_app(app) {}

    static QPointer<ElementosDescarregados>& aberto()
    {
        static QPointer<ElementosDescarregados> holder;
        return holder;
    }

    QPointer<QObject> m_app;   // the application whose event loop deletes the holder
    std::vector<QPointer<QObject>> m_elementos;
};

} // namespace

namespace detail {

void deleteLaterTogether(QObject* element)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || element->thread() != QThread::currentThread() || app->thread() != QThread::currentThread()) {
        element->deleteLater();
        return;
    }
    ElementosDescarregados::atual(app).junta(element);
}

} // namespace detail

EventoEmEntrega::EventoEmEntrega(QObject* receiver) { receptoresEmEntrega().push_back(receiver); }

EventoEmEntrega::~EventoEmEntrega()
{
    std::vector<const QObject*>& pilha = receptoresEmEntrega();
    pilha.pop_back();
    std::vector<ElementoRetido>& retidos = elementosRetidos();
    if (retidos.empty())
        return;
    // The elements held back for the delivery that ends here go now, as unloaded ones do.
    std::vector<QPointer<QObject>> livres;
    std::erase_if(retidos, [&](const ElementoRetido& r) {
        if (r.elemento && r.profundidade < pilha.size())
            return false;
        livres.push_back(r.elemento);
        return true;
    });
    for (const QPointer<QObject>& elemento : livres)
        if (elemento)
            detail::deleteLaterTogether(elemento.data());
}

namespace {

// The design properties one class copies onto another, found once per pair of classes:
// the walk through the meta-objects (names looked up, flags tested) is the same for every
// element an array loads.
struct PropriedadeCopiada {
    QMetaProperty origem;
    QMetaProperty destino;
};

const std::vector<PropriedadeCopiada>& propriedadesCopiadas(const QMetaObject* base, const QMetaObject* source,
                                                            const QMetaObject* target)
{
    static QHash<QPair<const QMetaObject*, const QMetaObject*>, std::vector<PropriedadeCopiada>> conhecidas;
    const auto chave = qMakePair(source, target);
    const auto found = conhecidas.constFind(chave);
    if (found != conhecidas.cend())
        return *found;
    std::vector<PropriedadeCopiada> lista;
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
        lista.push_back({property, targetProperty});
    }
    return *conhecidas.insert(chave, std::move(lista));
}

} // namespace

void copyBasics(const QObject& from, QObject& to)
{
    setTag(&to, tag(&from));
    const auto* fromWidget = qobject_cast<const QWidget*>(&from);
    auto* toWidget = qobject_cast<QWidget*>(&to);
    if (fromWidget && toWidget)
        copyWidgetBasics(*fromWidget, *toWidget);
}

void copyProperties(const QObject& from, QObject& to, ValoresIniciais* iniciais)
{
    copyBasics(from, to);
    const bool widgets = from.isWidgetType() && to.isWidgetType();
    const QMetaObject* base = widgets ? &QWidget::staticMetaObject : &QObject::staticMetaObject;
    const std::vector<PropriedadeCopiada>& lista = propriedadesCopiadas(base, from.metaObject(), to.metaObject());
    if (iniciais && (!iniciais->lidos || iniciais->valores.size() != lista.size())) {
        iniciais->valores.clear();
        for (const PropriedadeCopiada& p : lista)
            iniciais->valores.push_back(p.destino.read(&to));
        iniciais->lidos = true;
    }
    for (size_t i = 0; i < lista.size(); ++i) {
        const PropriedadeCopiada& p = lista[i];
        const QVariant value = p.origem.read(&from);
        if (iniciais ? value != iniciais->valores[i] : value != p.destino.read(&to))
            p.destino.write(&to, value);
    }
}

namespace detail {

void raiseElementMissing(int index)
{
    throw vb::VbError(vb::ErrNoSuchElement, QStringLiteral("O elemento '%1' da matriz de controles não existe").arg(index));
}

void raiseAlreadyLoaded()
{
    vb::raise(vb::ErrAlreadyLoaded);
}

void raiseDesignTimeElement()
{
    vb::raise(vb::ErrUnloadDesignTime);
}

namespace {

// The load number of each element an array loaded, beside the element.
TabelaAoLado<qint64>& numeros()
{
    static TabelaAoLado<qint64> tabela;
    return tabela;
}

} // namespace

void markCreationOrder(QWidget& element)
{
    // One count for the process: the elements of every array of a window, whatever their
    // parent inside it, are numbered in the order they were loaded.
    static qint64 ultima = 0;
    numeros().guarda(element, ++ultima);
}

void forgetCreationOrder(QWidget& element) { numeros().esquece(&element); }

} // namespace detail

qint64 creationOrder(const QObject* element)
{
    const qint64* ordem = detail::numeros().valor(element);
    return ordem ? *ordem : 0;
}
} // namespace forms
