#include "platform/forms/Retirada.h"

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// The layers' functions, registered once each by the layer itself: a table of code, not of
// a run's state.
std::vector<void (*)(QObject&)>& liberadores()
{
    static std::vector<void (*)(QObject&)> lista;
    return lista;
}

} // namespace

void aoRetirarElemento(void (*libera)(QObject&))
{
    auto& lista = liberadores();
    if (std::find(lista.begin(), lista.end(), libera) == lista.end())
        lista.push_back(libera);
}

void retiraElemento(QObject& element)
{
    for (auto* libera : liberadores())
        libera(element);
    element.blockSignals(true);
}

} // namespace forms
