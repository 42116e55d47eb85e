#pragma once
// The rows of a query on a learner's file, each as its fields joined by "|" (Null shown as
// "<null>"), for comparing what a recording wrote.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

inline QStringList linhasDoBanco(const QString& arquivo, const QString& senha, const QString& sql)
{
    auto bd = db::Database::open(arquivo, db::OpenMode::ReadOnly, senha);
    auto rs = bd->openSnapshot(sql);
    QStringList out;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs->fieldCount(); ++i)
            campos << (rs->field(i).isNull() ? QStringLiteral("<null>") : rs->field(i).toString());
        out << campos.join('|');
    }
    return out;
}
