// The lesson's screens in their order. Each screen is built in a file of its own under
// telas/; a new screen is a new file there and its builder's place in this list.
#include "DemoTela.h"

Tela telaAbertura();
Tela telaCores();
Tela telaFormas();
Tela telaFiguras();
Tela telaEfeitos();
Tela telaAnimacao();
Tela telaFiguraEfeito();
Tela telaFiguraAnimada();
Tela telaFilme();
Tela telaBotaoFilme();
Tela telaTextoRico();
Tela telaFuncoes();
Tela telaFlash();
Tela telaNavegador();
Tela telaDicas();
Tela telaExercicios();
Tela telaMemoria();
Tela telaGirar();
Tela telaLigar();
Tela telaImagens();
Tela telaVotacao();
Tela telaFim();

std::vector<Tela> telas()
{
    return {
            telaAbertura(),
            telaCores(),
            telaFormas(),
            telaFiguras(),
            telaEfeitos(),
            telaAnimacao(),
            telaFiguraEfeito(),
            telaFiguraAnimada(),
            telaFilme(),
            telaBotaoFilme(),
            telaTextoRico(),
            telaFuncoes(),
            telaFlash(),
            telaNavegador(),
            telaDicas(),
            telaExercicios(),
            telaMemoria(),
            telaGirar(),
            telaLigar(),
            telaImagens(),
            telaVotacao(),
            telaFim(),
    };
}
