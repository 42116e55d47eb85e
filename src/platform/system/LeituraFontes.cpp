#include "platform/system/LeituraFontes.h"

#include <dlfcn.h>

LeituraFontesAoLado::LeituraFontesAoLado(std::function<void()> leitura) : m_leitura(std::move(leitura)) {}

LeituraFontesAoLado::~LeituraFontesAoLado()
{
    if (m_leitura.joinable())
        m_leitura.join();
}

bool LeituraFontesAoLado::leConfiguracaoFontesSePresente()
{
    // Looked up rather than linked: fontconfig is Qt's to load, and its initialisation is
    // safe from any thread (a second caller finds the configuration made or makes its own).
    using Inicia = int (*)();
    auto* inicia = reinterpret_cast<Inicia>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!inicia)
        return false;
    inicia();
    return true;
}
