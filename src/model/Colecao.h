#pragma once
// The keyed collection that every collection type of the model wraps: an ordered list of
// shared items with 1-based positions and an optional text key per item, unique within
// the collection. The items are shared references: a caller that took an item keeps it
// alive after it is removed.
//
// What Remove does to the items behind a removed one depends on the collection type and
// is given by a renumbering policy (see the policies below and the collection types).
#include "platform/vb/Value.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A position-or-key argument: a number is a 1-based position, a text is a key.
class IndiceChave {
public:
    IndiceChave(int32_t posicao) : m_posicao(posicao) {}
    IndiceChave(const QString& chave) : m_ehChave(true), m_chave(chave) {}
    IndiceChave(const char* chave) : m_ehChave(true), m_chave(QString::fromUtf8(chave)) {}
    // A Variant holding a text is a key; any other value is converted to a position
    // (Null fails with 94, a value out of the Long range with 6).
    IndiceChave(const vb::Value& v)
    {
        if (v.isString()) {
            m_ehChave = true;
            m_chave = v.stringRef();
        } else {
            m_posicao = v.toLong();
        }
    }

    bool ehChave() const { return m_ehChave; }
    int32_t posicao() const { return m_posicao; }
    const QString& chave() const { return m_chave; }

private:
    bool m_ehChave = false;
    int32_t m_posicao = 0;
    QString m_chave;
};

// Renumbering policies. Each has two hooks: aoRemover(item) runs on the item about to be
// removed, decrementa(item) on every item behind a removed one, and only when the removal
// was by position and not of the last item.

// Remove takes the item out and does nothing else.
struct SemRenumeracao {
    template <typename T> static void aoRemover(T&) {}
    template <typename T> static void decrementa(T&) {}
};

// Remove lowers posicao.indice of the items behind the removed one, so that a descriptor's
// index keeps equal to its position (renumeraPosicao).
struct RenumeraPosicao {
    template <typename T> static void aoRemover(T&) {}
    template <typename T> static void decrementa(T& item)
    {
        if (item.posicao)
            item.posicao->indice = static_cast<int16_t>(item.posicao->indice - 1);
    }
};

template <typename T, typename Politica = SemRenumeracao>
class Colecao {
public:
    using Item_t = T;
    using iterator = typename std::vector<std::shared_ptr<T>>::const_iterator;

    // Appends the given item unchanged, without a key.
    void AddObj(std::shared_ptr<T> obj) { anexa(std::move(obj), QString()); }

    // Removes every item, from the last position to the first; renumbers nothing.
    void cls()
    {
        while (!m_itens.empty()) {
            m_itens.pop_back();
            m_chaves.pop_back();
        }
    }

    // The item at a position (9 when outside 1 to Count) or under a key (5 when no item
    // has it).
    std::shared_ptr<T> Item(const IndiceChave& vntIndexKey) const
    {
        return m_itens[static_cast<size_t>(posicaoDe(vntIndexKey) - 1)];
    }

    int32_t Count() const { return static_cast<int32_t>(m_itens.size()); }

    // Removes one item and, by the collection's policy, renumbers the items behind it when
    // the removal was by position and the position is still within the new Count. A bad
    // position or key fails before anything changes.
    void Remove(const IndiceChave& vntIndexKey)
    {
        const int32_t p = posicaoDe(vntIndexKey);
        const std::shared_ptr<T> item = m_itens[static_cast<size_t>(p - 1)];
        if (item)
            Politica::aoRemover(*item);
        m_itens.erase(m_itens.begin() + (p - 1));
        m_chaves.erase(m_chaves.begin() + (p - 1));
        if (!vntIndexKey.ehChave() && p <= Count())
            renumeraDesde(p);
    }

    // Applies the policy's renumbering to the items from position n to Count.
    void renumeraDesde(int32_t n)
    {
        for (int32_t i = n < 1 ? 1 : n; i <= Count(); ++i) {
            if (m_itens[static_cast<size_t>(i - 1)])
                Politica::decrementa(*m_itens[static_cast<size_t>(i - 1)]);
        }
    }

    // For-each over the items in position order.
    iterator begin() const { return m_itens.cbegin(); }
    iterator end() const { return m_itens.cend(); }

protected:
    // Appends an item under sKey when sKey is not empty, else without a key; a key already
    // present fails with 457 and the collection stays as it was.
    const std::shared_ptr<T>& anexa(std::shared_ptr<T> item, const QString& sKey)
    {
        if (!sKey.isEmpty() && indiceDaChave(sKey) >= 0)
            vb::raise(vb::ErrDuplicateKey);
        m_itens.push_back(std::move(item));
        m_chaves.push_back(sKey);
        return m_itens.back();
    }

private:
    // Keys compare without regard to letter case, as the platform's collection does.
    int32_t indiceDaChave(const QString& chave) const
    {
        if (chave.isEmpty())
            return -1;
        for (size_t i = 0; i < m_chaves.size(); ++i) {
            if (!m_chaves[i].isEmpty() && m_chaves[i].compare(chave, Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    int32_t posicaoDe(const IndiceChave& k) const
    {
        if (k.ehChave()) {
            const int32_t i = indiceDaChave(k.chave());
            if (i < 0)
                vb::raise(vb::ErrInvalidCall);
            return i + 1;
        }
        if (k.posicao() < 1 || k.posicao() > Count())
            vb::raise(vb::ErrSubscript);
        return k.posicao();
    }

    std::vector<std::shared_ptr<T>> m_itens;
    std::vector<QString> m_chaves;
};

// Lowers posicao.indice of the items from position n to Count of a descriptor collection.
template <typename T, typename P>
void renumeraPosicao(Colecao<T, P>& colecao, int32_t n)
{
    for (int32_t i = n < 1 ? 1 : n; i <= colecao.Count(); ++i)
        RenumeraPosicao::decrementa(*colecao.Item(i));
}

// Renumbering by value, for the collections whose posicao.indice names another object (a
// target, a test) rather than the item's own position: lowers by 1 the index of every
// item whose index is above n.
template <typename T, typename P>
void reorganizaIndiceValor(Colecao<T, P>& colecao, int32_t n)
{
    for (const auto& item : colecao) {
        if (item->posicao->indice > n)
            item->posicao->indice = static_cast<int16_t>(item->posicao->indice - 1);
    }
}

// Removes, from the last position to the first, every item whose posicao.indice equals n,
// then closes the gap in the numbers (reorganizaIndiceValor), also when none was removed.
template <typename T, typename P>
void removeIndiceValor(Colecao<T, P>& colecao, int32_t n)
{
    for (int32_t i = colecao.Count(); i >= 1; --i) {
        if (colecao.Item(i)->posicao->indice == n)
            colecao.Remove(i);
    }
    reorganizaIndiceValor(colecao, n);
}

// An object property that creates an empty object of its type when it is read while it
// holds none; later reads give that same object. Assigning stores the given reference.
template <typename T>
class ObjetoSobDemanda {
public:
    ObjetoSobDemanda() = default;
    ObjetoSobDemanda(std::shared_ptr<T> p) : m_p(std::move(p)) {}
    ObjetoSobDemanda& operator=(std::shared_ptr<T> p)
    {
        m_p = std::move(p);
        return *this;
    }

    const std::shared_ptr<T>& get() const
    {
        if (!m_p)
            m_p = std::make_shared<T>();
        return m_p;
    }
    operator const std::shared_ptr<T>&() const { return get(); }
    T* operator->() const { return get().get(); }
    T& operator*() const { return *get(); }

    // Whether an object is held, without creating one.
    bool temObjeto() const { return m_p != nullptr; }

private:
    mutable std::shared_ptr<T> m_p;
};
