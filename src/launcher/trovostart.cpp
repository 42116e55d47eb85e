#include "trovostart.h"

#include <QDir>
#include <cstdlib>

namespace {

// The resolution at which texts and pictures keep their proportions.
constexpr long kFontesPequenas = 96;

}  // namespace

bool VerificaFontes(bool lPlataformaNT, const launcher::DisplayDpi& dpi)
{
    if (lPlataformaNT) {
        if (!dpi.keyPresent)
            return true;
        return dpi.logPixels && *dpi.logPixels == kFontesPequenas;
    }
    if (!dpi.keyPresent || !dpi.dpiLogicalX)
        return false;
    // Leading blanks skipped, an optional sign, digits up to the first non-digit; none give 0.
    return std::strtol(dpi.dpiLogicalX->constData(), nullptr, 10) == kFontesPequenas;
}

namespace launcher {

QString tituloErro()
{
    return QStringLiteral("Erro");
}

QString avisoVideo()
{
    return QStringLiteral(
        "O sistema pode não ser executado corretamente nesta configuração de vídeo. "
        "Altere clicando nos menus 'Iniciar', 'Configurações' e 'Painel de controle'. "
        "A seguir, clique no ícone 'Vídeo'. "
        "Selecione a opção 'Configurações' no canto superior direito. "
        "Clique no botão 'Avançadas...'. "
        "No ítem 'Geral' selecione para o tamanho de fonte a opção 'Fontes pequenas'. "
        "Clique no botão 'OK' para confirmar. "
        "Na tela de propriedades de vídeo clique em 'OK' também. "
        "O sistema informará que a máquina deverá ser reiniciada. "
        "Após reiniciar, você poderá executar normalmente este programa. "
        "Em Windows 95, a opção do tamanho das fontes pode estar na própria janela de "
        "propriedades, não havendo o botão 'Avançadas'."
        "\n"
        "Se você continuar, as imagens e textos podem aparecer deslocadas. Deseja continuar ?");
}

QString falhaInicio()
{
    return QStringLiteral("Não foi possível iniciar ");
}

QString programFileName(Program program)
{
    switch (program) {
    case Program::Player:
        return QStringLiteral("trovoview");
    case Program::Installer:
        return QStringLiteral("setup");
    case Program::None:
        break;
    }
    return {};
}

Decision decide(Environment& environment, Dialogs& dialogs)
{
    Decision decision;
    if (!environment.componentPresent()) {
        decision.program = Program::Installer;
        return decision;
    }
    const bool lPlataformaNT = environment.platformNT();
    if (!VerificaFontes(lPlataformaNT, environment.displayDpi())) {
        decision.warned = true;
        if (!dialogs.askYesNo(tituloErro(), avisoVideo()))
            return decision;
    }
    decision.program = environment.playerInstalled() ? Program::Player : Program::Installer;
    return decision;
}

int run(Environment& environment, Dialogs& dialogs, Starter& starter, const QString& launcherFolder)
{
    const Decision decision = decide(environment, dialogs);
    if (decision.program == Program::None)
        return 0;
    // Only the launcher's own folder: a program of that name planted in the current folder or
    // on the search path must never be the one that runs.
    const QString program =
        QDir::cleanPath(QDir(launcherFolder).absoluteFilePath(programFileName(decision.program)));
    if (starter.start(program))
        return 0;
    dialogs.report(tituloErro(), falhaInicio() + QDir::toNativeSeparators(program));
    return 1;
}

}  // namespace launcher
