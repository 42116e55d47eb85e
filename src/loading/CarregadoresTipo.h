#pragma once
// The loaders of the object kinds, by the kind name that table posicao gives them. The
// screen loader calls, once per load, the loader of each distinct kind name of the
// screen's object list; each step that adds a kind registers its loader here.
#include <QString>
#include <functional>
#include <vector>

// A loader: appends the screen's objects of its kind to the collections of the current
// level. It takes the screen code as the screen loader received it.
using CarregadorTipo = std::function<void(const QString& codigo)>;

class RegistroCarregadores {
public:
    // Registers the loader of a kind name; a name registered again gets the new loader.
    void registra(const QString& nome, CarregadorTipo carregador);
    // The loader of a kind name, compared exactly (letter case included); null for a name
    // without one.
    const CarregadorTipo* carregador(const QString& nome) const;
    // The kind names with a loader, in the order they were first registered.
    std::vector<QString> nomes() const;

private:
    std::vector<std::pair<QString, CarregadorTipo>> m_carregadores;
};
