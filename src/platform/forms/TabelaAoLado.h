#pragma once
// A value kept beside each of some objects, in a table keyed by the object, rather than as a
// dynamic property of theirs: setting a dynamic property walks every declared property of the
// object's classes by name first (over a hundred for a label), which a screen pays for every
// control it loads, and reading one does the same. Each entry guards its object, so an entry
// left by an object destroyed without being taken out is never read as that of a later
// object at the same address; such entries are dropped whenever the table has doubled since
// the last time. For objects of the GUI thread.
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace forms {

template <class V>
class TabelaAoLado {
public:
    // The value kept for `objeto`, or null when it has none.
    const V* valor(const QObject* objeto)
    {
        const auto it = m_entradas.find(objeto);
        if (it == m_entradas.end())
            return nullptr;
        // An entry whose object is gone belongs to an earlier object at the same address.
        if (it->second.objeto.isNull()) {
            m_entradas.erase(it);
            return nullptr;
        }
        return &it->second.valor;
    }

    void guarda(QObject& objeto, V valor)
    {
        if (m_entradas.size() >= m_limpaEm) {
            std::erase_if(m_entradas, [](const auto& entrada) { return entrada.second.objeto.isNull(); });
            m_limpaEm = std::max(kMinimo, 2 * m_entradas.size());
        }
        Entrada& entrada = m_entradas[&objeto];
        if (entrada.objeto.isNull())
            entrada.objeto = &objeto;
        entrada.valor = std::move(valor);
    }

    void esquece(const QObject* objeto) { m_entradas.erase(objeto); }

    // The entries kept, those of objects gone but not yet dropped included.
    std::size_t tamanho() const { return m_entradas.size(); }

private:
    static constexpr std::size_t kMinimo = 1024;
    struct Entrada {
        QPointer<QObject> objeto; // null once the object is gone
        V valor{};
    };
    std::unordered_map<const QObject*, Entrada> m_entradas;
    std::size_t m_limpaEm = kMinimo;
};

} // namespace forms
