#include "Aplicacao.h"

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

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::VbError& e) {
        registraFalha(receiver, event, e.text());
    } catch (const std::exception& e) {
        registraFalha(receiver, event, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        registraFalha(receiver, event, QStringLiteral("unknown exception"));
    }
    return false;
}

} // namespace forms
