#include "Aplicacao.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/EventosProtegidos.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace forms {

namespace {

void registraFalha(const QObject* receptor, const QEvent* evento, const QString& texto)
{
    const QString onde = receptor ? QString::fromLatin1(receptor->metaObject()->className()) + QLatin1Char(' ')
                                        + receptor->objectName()
                                  : QStringLiteral("?");
    qCritical().noquote().nospace() << "Unhandled error in the handler of event " << int(evento->type()) << " on "
                                    << onde.trimmed() << ": " << texto;
}

// The application limits the heaps before Qt starts any thread of its own.
int& comDuasArenas(int& argc)
{
    limitaHeaps();
    return argc;
}

} // namespace

// At most two heaps for all the player's threads, set before any thread is started.
// The C library otherwise gives each new thread a heap of its own, up to eight a core, and
// every heap but the first keeps the freed memory at its top, as much as twice the largest
// block lately freed, where the rest-time trim (platform/system/Memoria.h) cannot reach it:
// a lesson's sound, film, picture and browser threads spread over dozens of heaps, and the
// player's memory rose a few megabytes a walk through the demo and moved by five from one
// rest to the next. The threads keep their own caches of small blocks, so sharing a heap
// costs them little.
// Set once: the setting is the heap's global state, which threads started since read
// without a lock (the application, made after the player's first threads, finds it set).
void limitaHeaps()
{
#if defined(__GLIBC__)
    static const bool limitado = mallopt(M_ARENA_MAX, 2) == 1;
    (void)limitado;
#endif
}

void registraFalhaCorrente(const QObject* receptor, const QEvent* evento)
{
    try {
        throw;
    } catch (const vb::VbError& e) {
        registraFalha(receptor, evento, e.text());
    } catch (const std::exception& e) {
        registraFalha(receptor, evento, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        registraFalha(receptor, evento, QStringLiteral("unknown exception"));
    }
}

namespace {

// The texts of Qt's own dialogs that its Portuguese catalogue lacks: the file type names
// of its file dialog (the catalogue still knows them under an older context).
class TraducaoComplementar : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* contexto, const char* texto, const char*, int) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char* ingles;
            const char* portugues;
        } tipos[] = {
            {"Folder", "Pasta"},       {"File Folder", "Pasta"}, {"Drive", "Unidade"},
            {"Shortcut", "Atalho"},    {"Alias", "Atalho"},      {"File", "Arquivo"},
            {"Unknown", "Desconhecido"},
        };
        for (const auto& t : tipos)
            if (qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.portugues);
        return QString();
    }
};

} // namespace

QTranslator* instalaTraducaoQt()
{
    QCoreApplication::installTranslator(new TraducaoComplementar(QCoreApplication::instance()));

    auto* traducao = new QTranslator(QCoreApplication::instance());
    // "qt" names the catalogue of all of Qt's modules, which loads qtbase's and the others'.
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traducao)) {
        qWarning().noquote() << "Qt's Portuguese translation was not found in"
                             << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        delete traducao;
        return nullptr;
    }
    return traducao;
}

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(comDuasArenas(argc), argv)
{
    instalaTraducaoQt();
    // A window's menus stay in it: a desktop's global menu would take the full-screen
    // player's menus out of its window. Not looking for one also spares the start the
    // connection to the session bus that the look opens, some ten milliseconds.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
}

bool Aplicacao::notify(QObject* receiver, QEvent* event)
{
    const EventoEmEntrega entrega(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        registraFalhaCorrente(receiver, event);
    }
    return false;
}

} // namespace forms
