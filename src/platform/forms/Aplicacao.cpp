#include "Aplicacao.h"

#include "platform/forms/EventosProtegidos.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <QEvent>
#include <exception>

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

} // namespace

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

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        registraFalhaCorrente(receiver, event);
    }
    return false;
}

} // namespace forms
