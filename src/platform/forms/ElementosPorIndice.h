#pragma once
// The elements of a control array by index, in ascending order, in one vector: a screen loads
// its controls by rising index, each landing at the end, and a tree node each would add a
// heap block to every control a screen loads. An element taken out leaves its place empty
// (as a guard whose object was deleted does) until the empty places outnumber the held
// ones, when they are dropped together: unloading a whole screen costs no shifting of the
// places behind each element.
#include <QPointer>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace forms {

template <class T>
class ElementosPorIndice {
public:
    using Item = std::pair<int, QPointer<T>>;

    // The guard kept at `index` (null when its element is gone), or null when none is kept.
    const QPointer<T>* find(int index) const
    {
        const auto it = lugar(index);
        return it != m_itens.end() && it->first == index ? &it->second : nullptr;
    }

    // The element at `index`, null when none is kept or it is gone.
    T* element(int index) const
    {
        const QPointer<T>* guarda = find(index);
        return guarda ? guarda->data() : nullptr;
    }

    void set(int index, T* element)
    {
        if (m_itens.empty() || m_itens.back().first < index) {
            m_itens.emplace_back(index, element);
            return;
        }
        const auto it = lugar(index);
        if (it != m_itens.end() && it->first == index)
            it->second = element;
        else
            m_itens.emplace(it, index, element);
    }

    void erase(int index)
    {
        const auto it = lugar(index);
        if (it == m_itens.end() || it->first != index)
            return;
        it->second.clear();
        if (++m_esvaziados * 2 > m_itens.size())
            compacta();
    }

    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    typename std::vector<Item>::iterator lugar(int index) const
    {
        return std::lower_bound(m_itens.begin(), m_itens.end(), index,
                                [](const Item& item, int i) { return item.first < i; });
    }

    void compacta()
    {
        m_itens.erase(std::remove_if(m_itens.begin(), m_itens.end(), [](const Item& item) { return item.second.isNull(); }),
                      m_itens.end());
        m_esvaziados = 0;
    }

    // Mutable for the lookups of a const array, which return places in it.
    mutable std::vector<Item> m_itens;
    std::size_t m_esvaziados = 0;   // places emptied by erase since the last compaction
};

} // namespace forms
