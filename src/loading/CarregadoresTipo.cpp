/*
 * Keeps one loader per name in a vector searched linearly, so the order of first registration
 * survives.
 */
#include "CarregadoresTipo.h"

void RegistroCarregadores::registra(const QString& nome, CarregadorTipo carregador)
{
    for (auto& [registrado, atual] : m_carregadores) {
        if (registrado == nome) {
            atual = std::move(carregador);
            return;
        }
    }
    m_carregadores.emplace_back(nome, std::move(carregador));
}

// The pointer aims into the vector: use it before the next registra, which may move the entries.
const CarregadorTipo* RegistroCarregadores::carregador(const QString& nome) const
{
    for (const auto& [registrado, carregador] : m_carregadores) {
        // An empty function counts as no loader.
        if (registrado == nome)
            return carregador ? &carregador : nullptr;
    }
    return nullptr;
}

std::vector<QString> RegistroCarregadores::nomes() const
{
    std::vector<QString> nomes;
    for (const auto& entrada : m_carregadores)
        nomes.push_back(entrada.first);
    return nomes;
}
