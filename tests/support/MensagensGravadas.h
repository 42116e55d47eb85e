#pragma once
// The Qt messages of one kind (warnings, critical messages) logged while it lives, for
// tests that check what the code said.
#include <QStringList>
#include <QtGlobal>

template <QtMsgType Tipo>
struct MensagensGravadas {
    static inline QStringList linhas;
    QtMessageHandler anterior;
    MensagensGravadas()
    {
        linhas.clear();
        anterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == Tipo)
                linhas << texto;
        });
    }
    ~MensagensGravadas() { qInstallMessageHandler(anterior); }
    MensagensGravadas(const MensagensGravadas&) = delete;
    MensagensGravadas& operator=(const MensagensGravadas&) = delete;
};
