/*
 * Sizes a window's backing store ahead of its first paint and asks the kernel to make its pages
 * writable in one call.
 */
#include "platform/forms/MemoriaPintura.h"

#include <QBackingStore>
#include <QImage>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace forms {

bool populaMemoriaPintura(QWidget& janela)
{
    QBackingStore* store = janela.isWindow() ? janela.backingStore() : nullptr;
    if (!store)
        return false;
    // The size Qt gives it before the first paint, which then finds it made.
    store->resize(janela.size());
    // Only a store that paints into a QImage has memory to populate here.
    const auto* imagem = dynamic_cast<const QImage*>(store->paintDevice());
    if (!imagem || imagem->isNull())
        return false;
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(imagem->constBits());
    // madvise needs a page-aligned start: with 4096-byte pages, 0x5010 becomes 0x5000.
    const std::uintptr_t inicio = bits & ~(pagina - 1);
    const std::uintptr_t fim = bits + static_cast<std::uintptr_t>(imagem->sizeInBytes());
    return ::madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_POPULATE_WRITE) == 0;
}

} // namespace forms
