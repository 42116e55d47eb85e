#pragma once
// Service hooks by name. Every struct of std::function hooks that the start-up fills has,
// next to it, a table `ganchos(const S&)` that names each of its hooks and tells whether
// it holds a function, so that a test of the running player can find a hook left empty
// (an empty hook is skipped without a word). GANCHOS_COMPLETOS beside each table fails
// to compile when the struct gains or loses a hook that the table does not list.
#include <array>
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

struct Gancho {
    const char* nome; // the member's name
    bool ligado;      // the member holds a function
};

// One row of a table: the member `membro` of the set `s`.
#define GANCHO(s, membro) Gancho{#membro, static_cast<bool>((s).membro)}

namespace ganchos_detalhe {
// Every std::function has the same size, whatever its signature.
inline constexpr std::size_t kTamanhoGancho = sizeof(std::function<void()>);
static_assert(kTamanhoGancho == sizeof(std::function<int(const int&, double)>));

template <typename S>
constexpr std::size_t linhasDaTabela()
{
    return std::tuple_size_v<decltype(ganchos(std::declval<const S&>()))>;
}
} // namespace ganchos_detalhe

// The set S is its table's hooks and `outros` bytes of members that are not hooks.
#define GANCHOS_COMPLETOS(S, outros)                                                                    \
    static_assert(sizeof(S) == ganchos_detalhe::linhasDaTabela<S>() * ganchos_detalhe::kTamanhoGancho \
                                   + (outros),                                                          \
                  #S ": every hook is listed in its ganchos() table")
