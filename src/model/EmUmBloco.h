#pragma once
// Several objects of one descriptor made in one allocation of the heap instead of one each:
// a screen of a thousand labels otherwise makes and frees a dozen small blocks a label,
// and the allocator's walks over what a screen freed cost the next screen its time. Each
// object is handed out as its own shared_ptr sharing the block's ownership, so code that
// holds, replaces or drops one sees no difference; the block is freed when the last of
// them is let go. None of the objects may hold another of the same block: the block would
// then hold itself and never be freed.
#include <memory>
#include <tuple>

template <typename... T>
std::tuple<std::shared_ptr<T>...> emUmBloco()
{
    auto bloco = std::make_shared<std::tuple<T...>>();
    return {std::shared_ptr<T>(bloco, &std::get<T>(*bloco))...};
}
