#pragma once
// The statements a database's connection runs while this object lives, as the engine
// reports them (each statement's text, its values left as marks), so that a test can see
// which tables a step asked.
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

class ConsultasVistas {
public:
    explicit ConsultasVistas(db::Database& bd) : m_db(bd.connection()->db)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &ConsultasVistas::anota, this);
    }
    ~ConsultasVistas() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    ConsultasVistas(const ConsultasVistas&) = delete;
    ConsultasVistas& operator=(const ConsultasVistas&) = delete;

    const QStringList& textos() const { return m_textos; }
    // The statements seen that name `tabela` (as a whole word, in any letter case).
    QStringList queLeem(const QString& tabela) const
    {
        const QRegularExpression nome(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(tabela)),
                                      QRegularExpression::CaseInsensitiveOption);
        return m_textos.filter(nome);
    }
    void esquece() { m_textos.clear(); }

private:
    static int anota(unsigned, void* contexto, void* comando, void*)
    {
        static_cast<ConsultasVistas*>(contexto)->m_textos
            << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(comando)));
        return 0;
    }

    sqlite3* m_db;
    QStringList m_textos;
};
