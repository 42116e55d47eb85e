#pragma once
// A value kept beside each of some objects, in a table keyed by the object, rather than as a
// dynamic property of theirs: setting a dynamic property walks every declared property of the
// object's classes by name first (over a hundred for a label), which a screen pays for every
// control it loads, and reading one does the same. Each entry guards its object, so an entry
// left by an object destroyed without being taken out is never read as that of a later
// object at the same address; such entries are dropped whenever the table has doubled since
// the last time. The entries lie in a few blocks of the table's own, not in one block each:
// a table beside every control a screen loads would otherwise add a heap block to each. For
// objects of the GUI thread.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace forms {

template <class V>
class TabelaAoLado {
public:
    // The value kept for `objeto`, or null when it has none; valid until the next value kept.
    const V* valor(const QObject* objeto)
    {
        const auto it = m_entradas.find(objeto);
        if (it == m_entradas.end())
            return nullptr;
        // An entry whose object is gone belongs to an earlier object at the same address.
        if (it->objeto.isNull()) {
            m_entradas.erase(it);
            return nullptr;
        }
        return &it->valor;
    }

    void guarda(QObject& objeto, V valor)
    {
        if (tamanho() >= m_limpaEm) {
            m_entradas.removeIf([](const auto& entrada) { return entrada.value().objeto.isNull(); });
            m_limpaEm = std::max(kMinimo, 2 * tamanho());
        }
        Entrada& entrada = m_entradas[&objeto];
        if (entrada.objeto.isNull())
            entrada.objeto = &objeto;
        entrada.valor = std::move(valor);
    }

    void esquece(const QObject* objeto) { m_entradas.remove(objeto); }

    // The entries kept, those of objects gone but not yet dropped included.
    std::size_t tamanho() const { return static_cast<std::size_t>(m_entradas.size()); }

private:
    static constexpr std::size_t kMinimo = 1024;
    struct Entrada {
        QPointer<QObject> objeto; // null once the object is gone
        V valor{};
    };
    QHash<const QObject*, Entrada> m_entradas;
    std::size_t m_limpaEm = kMinimo;
};

} // namespace forms
