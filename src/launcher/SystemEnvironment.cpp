#include "SystemEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace launcher {

namespace {

const QString kOrganisation = QStringLiteral("Lumitrovo Visualizador");
const QString kApplication = QStringLiteral("Mirelpa");

std::optional<QString> setting(const QProcessEnvironment& environment, const QString& name)
{
    const QString value = environment.value(name);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

// The X screen's own resolution: its width in pixels over its width in millimetres, what
// the X server was set to (Xorg keeps 96 unless told otherwise; Xvfb takes -dpi). Empty
// off X11. Qt 6 reports neither this nor a logical value other than 96 of its own.
// The display's X screen, with its connection; none off X11.
struct TelaX {
    xcb_connection_t* conexao = nullptr;
    xcb_screen_t* tela = nullptr;
};

TelaX telaX()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* conexao = x11 ? x11->connection() : nullptr;
    if (conexao == nullptr)
        return {};
    int display = 0;
    int numero = 0;
    char* servidor = nullptr;
    if (!xcb_parse_display(nullptr, &servidor, &display, &numero))
        numero = 0;
    std::free(servidor);
    xcb_screen_iterator_t tela = xcb_setup_roots_iterator(xcb_get_setup(conexao));
    for (; tela.rem > 0 && numero > 0; --numero)
        xcb_screen_next(&tela);
    if (tela.rem <= 0)
        return {};
    return {conexao, tela.data};
}

std::optional<quint32> resolucaoTelaX()
{
    const TelaX x = telaX();
    if (x.tela == nullptr || x.tela->width_in_millimeters == 0)
        return std::nullopt;
    return static_cast<quint32>(qRound(x.tela->width_in_pixels * 25.4 / x.tela->width_in_millimeters));
}

// The desktop's own logical resolution, the X resource Xft.dpi (what xrdb loads into the
// root window's RESOURCE_MANAGER); none when the desktop sets none.
std::optional<quint32> xftDpi()
{
    const TelaX x = telaX();
    if (x.tela == nullptr)
        return std::nullopt;
    static constexpr char kNome[] = "RESOURCE_MANAGER";
    xcb_intern_atom_reply_t* atomo =
        xcb_intern_atom_reply(x.conexao, xcb_intern_atom(x.conexao, 1, sizeof kNome - 1, kNome), nullptr);
    if (atomo == nullptr)
        return std::nullopt;
    const xcb_atom_t recursos = atomo->atom;
    std::free(atomo);
    if (recursos == XCB_ATOM_NONE)
        return std::nullopt;
    // The resources are a short text; a megabyte is far more than any desktop writes.
    xcb_get_property_reply_t* propriedade = xcb_get_property_reply(
        x.conexao, xcb_get_property(x.conexao, 0, x.tela->root, recursos, XCB_ATOM_STRING, 0, 1 << 18), nullptr);
    if (propriedade == nullptr)
        return std::nullopt;
    const QByteArray texto(static_cast<const char*>(xcb_get_property_value(propriedade)),
                           xcb_get_property_value_length(propriedade));
    std::free(propriedade);
    std::optional<quint32> dpi;
    for (const QByteArray& linha : texto.split('\n')) {
        const qsizetype doisPontos = linha.indexOf(':');
        if (doisPontos < 0 || linha.left(doisPontos).trimmed() != "Xft.dpi")
            continue;
        // Xft takes a decimal value and rounds it.
        bool ok = false;
        const double valor = linha.mid(doisPontos + 1).trimmed().toDouble(&ok);
        if (ok && valor > 0 && valor < 10000)
            dpi = static_cast<quint32>(qRound(valor));
    }
    return dpi;
}

#ifdef TROVOSTART_TEST_HOOK
void writeBox(const QString& title, const QString& text)
{
    QTextStream err(stderr);
    err << title << ": " << text << '\n';
}
#endif

}  // namespace

Settings Settings::fromEnvironment(const QProcessEnvironment& environment, const QString& launcherFolder)
{
    Settings settings;
    settings.componentFile =
        setting(environment, QStringLiteral("TROVOSTART_COMPONENTE")).value_or(defaultComponentFile());
    settings.dpi = setting(environment, QStringLiteral("TROVOSTART_DPI"));
    settings.installedFile =
        setting(environment, QStringLiteral("TROVOSTART_INSTALACAO")).value_or(defaultInstalledFile(launcherFolder));
#ifdef TROVOSTART_TEST_HOOK
    if (const auto answer = setting(environment, QStringLiteral("TROVOSTART_TESTE_RESPOSTA"))) {
        const QString a = answer->trimmed().toLower();
        settings.testAnswer = a == QLatin1String("sim") || a == QLatin1String("yes");
    }
#endif
    return settings;
}

QString defaultComponentFile()
{
    // The shared object that holds a Qt Core function is the library actually loaded; its
    // folder is taken as the loader found it (a link is not followed), which is where the
    // player's Qt libraries come from too.
    Dl_info info{};
    const auto symbol = reinterpret_cast<void*>(&qVersion);
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr)
        return {};
    const QString core = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return QDir(core).filePath(QStringLiteral("libQt%1Multimedia.so.%1").arg(QT_VERSION_MAJOR));
}

QString systemInstalledFile()
{
    const QSettings installed(QSettings::NativeFormat, QSettings::SystemScope, kOrganisation, kApplication);
    return installed.fileName();
}

QString defaultInstalledFile(const QString& launcherFolder)
{
    const QString besideLauncher = QDir::cleanPath(launcherFolder + QStringLiteral("/../etc/xdg/") + kOrganisation
                                                   + QLatin1Char('/') + kApplication + QStringLiteral(".conf"));
    if (!launcherFolder.isEmpty() && QFileInfo::exists(besideLauncher))
        return besideLauncher;
    return systemInstalledFile();
}

QString lessonFolder(const QString& launcherFolder, const QString& currentFolder)
{
    for (const QString& folder : {launcherFolder, currentFolder}) {
        if (folder.isEmpty())
            continue;
        // Name filters ignore letter case: a lesson written on Windows may say TROVO.MDB.
        const QDir dir(folder);
        if (!dir.entryList({QStringLiteral("trovo.mdb")}, QDir::Files | QDir::Readable).isEmpty())
            return dir.absolutePath();
    }
    return {};
}

QString lessonToPass(const QProcessEnvironment& environment, const QString& launcherFolder,
                     const QString& currentFolder)
{
    if (!environment.value(QStringLiteral("TROVO_PASTA")).isEmpty())
        return {};
    return lessonFolder(launcherFolder, currentFolder);
}

SystemEnvironment::SystemEnvironment(Settings settings) : m_settings(std::move(settings)) {}

bool SystemEnvironment::componentPresent()
{
    if (m_settings.componentFile.isEmpty() || !QFileInfo(m_settings.componentFile).isFile())
        return false;
    QFile file(m_settings.componentFile);
    return file.open(QIODevice::ReadOnly);
}

bool SystemEnvironment::platformNT()
{
    return true;
}

DisplayDpi SystemEnvironment::displayDpi()
{
    DisplayDpi dpi;
    if (m_settings.dpi) {
        dpi.keyPresent = true;
        bool ok = false;
        const uint value = m_settings.dpi->trimmed().toUInt(&ok);
        if (ok)
            dpi.logPixels = value;
        return dpi;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return dpi;
    dpi.keyPresent = true;
    // The logical resolution the desktop asks for (Xft.dpi) wins, whatever the X screen's
    // own, 96 included; without one on X11, the X screen's own resolution. Off X11, Qt's
    // logical resolution times its scale.
    if (const std::optional<quint32> xft = xftDpi())
        dpi.logPixels = *xft;
    else if (const std::optional<quint32> x = resolucaoTelaX())
        dpi.logPixels = *x;
    else
        dpi.logPixels = static_cast<quint32>(qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()));
    return dpi;
}

bool SystemEnvironment::playerInstalled()
{
    const QFileInfo file(m_settings.installedFile);
    return !m_settings.installedFile.isEmpty() && file.isFile() && file.isReadable();
}

bool MessageBoxDialogs::askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    // The launcher's texts are Portuguese: its buttons too, whatever the system's language.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::report(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

#ifdef TROVOSTART_TEST_HOOK
AnsweringDialogs::AnsweringDialogs(bool answerYes) : m_answerYes(answerYes) {}

bool AnsweringDialogs::askYesNo(const QString& title, const QString& text)
{
    writeBox(title, text);
    return m_answerYes;
}

void AnsweringDialogs::report(const QString& title, const QString& text)
{
    writeBox(title, text);
}
#endif

bool DetachedStarter::start(const QString& absoluteProgram)
{
    if (!QFileInfo(absoluteProgram).isAbsolute())
        return false;
    return QProcess::startDetached(absoluteProgram, {});
}

bool DetachedStarter::present(const QString& absoluteProgram)
{
    return QFileInfo(absoluteProgram).isAbsolute() && QFileInfo(absoluteProgram).isFile();
}

}  // namespace launcher
