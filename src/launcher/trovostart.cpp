/*
 * Chooses between the player and the installer, checks that the chosen program is present in the
 * launcher's folder, and starts it. The run function calls decide first, and the Decision it gets
 * back carries both the program and the reason needed later to pick a fallback or an error text.
 * The machine, the boxes and the program start are reached through the interfaces passed in, so
 * nothing is kept between calls.
 */
#include "trovostart.h"

#include <QDir>
#include <cstdlib>

namespace {

// The resolution at which texts and pictures keep their proportions.
constexpr long kFontesPequenas = 96;

}  // namespace

// True means no warning is needed. A missing key passes on the NT branch but fails on the other
// one.
bool VerificaFontes(bool lPlataformaNT, const launcher::DisplayDpi& dpi)
{
    if (lPlataformaNT) {
        if (!dpi.keyPresent)
            return true;
        // A key without a readable number fails like a wrong one: 96 passes, while 120 or an empty
        // logPixels gives the warning.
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

// The text ends in a question whose Yes means to go on; decide relies on that sense.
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

// The trailing blank is needed because run appends the program's path directly.
QString falhaInicio()
{
    return QStringLiteral("Não foi possível iniciar ");
}

QString faltaVisualizador(const QString& folder, bool semInstalador)
{
    QString texto = QStringLiteral("O visualizador \"trovoview\" não está na pasta %1").arg(QDir::toNativeSeparators(folder));
    texto += semInstalador ? QStringLiteral(", e não há nela o instalador \"setup\".") : QStringLiteral(".");
    texto += QStringLiteral(
        "\nPara abrir esta lição, copie o programa \"trovoview\" para junto deste \"trovostart\", "
        "ou instale o visualizador a partir do código-fonte do Lumitrovo com o comando\n"
        "    bash scripts/install.sh /opt/lumitrovo\n"
        "e inicie a lição com /opt/lumitrovo/bin/trovostart a partir da pasta da lição.");
    return texto;
}

QString faltaComponente(const QString& folder)
{
    return QStringLiteral("Falta a biblioteca Qt Multimedia (libQt6Multimedia.so.6), de que o visualizador precisa, "
                          "e não há o instalador \"setup\" na pasta %1.\n"
                          "Para instalá-la no Debian, execute o comando\n"
                          "    sudo apt-get install libqt6multimedia6")
        .arg(QDir::toNativeSeparators(folder));
}

// None gives an empty name; run returns before it would ask for one.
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
    // Checked first, so a missing component leads straight to the installer, with no display
    // warning. The flag cleared here later keeps run from falling back to the player.
    if (!environment.componentPresent()) {
        decision.program = Program::Installer;
        decision.componentPresent = false;
        return decision;
    }
    const bool lPlataformaNT = environment.platformNT();
    if (!VerificaFontes(lPlataformaNT, environment.displayDpi())) {
        decision.warned = true;
        // On No, the installation is not checked and program keeps its initial value.
        if (!dialogs.askYesNo(tituloErro(), avisoVideo()))
            return decision;
    }
    decision.program = environment.playerInstalled() ? Program::Player : Program::Installer;
    return decision;
}

int run(Environment& environment, Dialogs& dialogs, Starter& starter, const QString& launcherFolder)
{
    const Decision decision = decide(environment, dialogs);
    // Having nothing to start is not a failure: no box, exit code 0.
    if (decision.program == Program::None)
        return 0;
    // Only the launcher's own folder: a program of that name planted in the current folder or
    // on the search path must never be the one that runs.
    const QString folder = QDir::cleanPath(QDir(launcherFolder).absolutePath());
    const auto caminho = [&folder](Program p) { return QDir(folder).absoluteFilePath(programFileName(p)); };
    QString program = caminho(decision.program);
    if (!starter.present(program)) {
        const bool semInstalador = decision.program == Program::Installer;
        const QString jogador = caminho(Program::Player);
        // With the component present but no installer, a player beside the launcher is started
        // even though playerInstalled said no. The reverse does not hold: a missing player is
        // reported without trying the installer.
        if (semInstalador && decision.componentPresent && starter.present(jogador)) {
            program = jogador;
        } else {
            // The component text appears only when the missing component led to the installer;
            // otherwise semInstalador decides whether the text also mentions "setup".
            dialogs.report(tituloErro(), semInstalador && !decision.componentPresent
                                             ? faltaComponente(folder)
                                             : faltaVisualizador(folder, semInstalador));
            return 1;
        }
    }
    if (starter.start(program))
        return 0;
    dialogs.report(tituloErro(), falhaInicio() + QDir::toNativeSeparators(program));
    return 1;
}

}  // namespace launcher
