#pragma once
// The elements of a control array by index, each guard at its index's place in one vector: a
// tree node each would add a heap block to every control a screen loads, and a screen loads
// and unloads its controls in any order (its labels from the last to the first). The vector
// reaches the highest index held (at most 32,768 places), its empty places at the end given
// up as the elements there are taken out.
#include <QPointer>
#include <cstddef>
#include <vector>

namespace forms {

template <class T>
class ElementosPorIndice {
public:
    // The element at `index`, null when none is kept or it is gone.
    T* element(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_lugares.size() ? m_lugares[static_cast<std::size_t>(index)].data()
                                                                                : nullptr;
    }

    void set(int index, T* element)
    {
        const auto i = static_cast<std::size_t>(index);
        if (i >= m_lugares.size())
            m_lugares.resize(i + 1);
        m_lugares[i] = element;
    }

    void erase(int index)
    {
        const auto i = static_cast<std::size_t>(index);
        if (index < 0 || i >= m_lugares.size())
            return;
        m_lugares[i].clear();
        while (!m_lugares.empty() && m_lugares.back().isNull())
            m_lugares.pop_back();
    }

    // Calls `f(index, element)` for each element still there, in ascending order.
    template <class F>
    void forEach(F&& f) const
    {
        for (std::size_t i = 0; i < m_lugares.size(); ++i)
            if (T* e = m_lugares[i].data())
                f(static_cast<int>(i), *e);
    }

private:
    std::vector<QPointer<T>> m_lugares;
};

} // namespace forms
