#pragma once
// A box of the screen's check, or of the click that ran it, waiting for its answer: for as
// long as it is open, a close taken at once inside it (the display lost) first puts the
// records back as `fecho` does.
#include "window/EstadoExecucao.h"

#include <functional>
#include <utility>

class CaixaAberta {
public:
    CaixaAberta(EstadoExecucao& execucao, std::function<void()> fecho)
        : m_execucao(execucao), m_antes(std::exchange(execucao.fechoSobreCaixa, std::move(fecho)))
    {
    }
    ~CaixaAberta() { m_execucao.fechoSobreCaixa = std::move(m_antes); }
    CaixaAberta(const CaixaAberta&) = delete;
    CaixaAberta& operator=(const CaixaAberta&) = delete;

private:
    EstadoExecucao& m_execucao;
    std::function<void()> m_antes;
};
