// A shown window's backing store populated before its first paint.
#include "platform/forms/MemoriaPintura.h"

#include <QBackingStore>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// How many pages of the picture the window is painted into are in memory.
struct Residencia {
    std::size_t presentes = 0;
    std::size_t total = 0;
};

Residencia residenciaDaPintura(QWidget& janela)
{
    const auto* imagem = dynamic_cast<const QImage*>(janela.backingStore()->paintDevice());
    if (!imagem || imagem->isNull())
        return {};
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(imagem->constBits());
    const std::uintptr_t inicio = bits & ~(pagina - 1);
    const std::size_t tamanho = bits + static_cast<std::uintptr_t>(imagem->sizeInBytes()) - inicio;
    std::vector<unsigned char> mapa((tamanho + pagina - 1) / pagina);
    if (::mincore(reinterpret_cast<void*>(inicio), tamanho, mapa.data()) != 0)
        return {};
    Residencia r;
    r.total = mapa.size();
    for (unsigned char pagina : mapa)
        r.presentes += pagina & 1;
    return r;
}

} // namespace

TEST(MemoriaPintura, AShownWindowsPictureIsInMemoryBeforeItsFirstPaint)
{
    QWidget populada;
    populada.resize(1200, 900);
    populada.show();
    ASSERT_TRUE(forms::populaMemoriaPintura(populada));
    EXPECT_EQ(populada.backingStore()->size(), populada.size());
    const Residencia r = residenciaDaPintura(populada);
    ASSERT_GT(r.total, 256u);
    EXPECT_EQ(r.presentes, r.total);

    // The same picture only made, as Qt makes it, is still out of memory until painted.
    QWidget feita;
    feita.resize(1200, 900);
    feita.show();
    feita.backingStore()->resize(feita.size());
    const Residencia s = residenciaDaPintura(feita);
    ASSERT_GT(s.total, 256u);
    EXPECT_LT(s.presentes, s.total / 2);
}

TEST(MemoriaPintura, AWidgetWithoutAPictureOfItsOwnIsLeftAlone)
{
    QWidget nuncaMostrada;
    EXPECT_FALSE(forms::populaMemoriaPintura(nuncaMostrada));
    QWidget janela;
    auto* filho = new QWidget(&janela);
    janela.show();
    EXPECT_FALSE(forms::populaMemoriaPintura(*filho));
}
