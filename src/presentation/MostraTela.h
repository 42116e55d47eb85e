#pragma once
// Showing a loaded screen (mostraTela): the window is prepared for it, the picture drop
// targets are built over the background, and then the objects appear all at once or, on
// a screen in sequence whose first object is timed, one after another.
#include <QString>

struct ContextoApresentacao;

inline const QString kTituloApresentacao = QStringLiteral("Lumitrovo - Apresentação");
inline const QString kMsgPathNaoEncontrado = QStringLiteral("Path não encontrado. Drive ou Pasta não disponível !");
inline const QString kMsgErroAcessoArquivo = QStringLiteral("Erro de acesso a arquivo. Saia do sistema e reinicie !");

// Failures of a step are handled by number: 53, 380 and 481 silently; 76 with its
// message; 3043 with its message, after which the player ends and nothing more runs;
// 3021 and every other number with "number:description", each of the two at most once
// per call. The backdrop is closed at the first failure; the showing goes on with the
// next step.
void mostraTela(ContextoApresentacao& ctx);
