#pragma once
// What the recording fakes of sound outputs and film engines share: their name, the log
// they write "<nome> <acao> [arquivo]" into, and the state of the file they hold.
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace media {

struct GravacaoMidia {
    GravacaoMidia(QString nome, std::shared_ptr<QStringList> registro)
        : m_nome(std::move(nome)), m_registro(std::move(registro))
    {
    }

    // Takes the file when it exists, stopped at its start; a missing file is refused.
    bool abreGravado(const QString& arquivo)
    {
        if (!QFileInfo(arquivo).isFile()) {
            m_registro->append(m_nome + QStringLiteral(" falha ") + arquivo);
            return false;
        }
        m_arquivo = arquivo;
        m_aberto = true;
        m_tocando = false;
        m_posicao = 0;
        m_registro->append(m_nome + QStringLiteral(" abre ") + arquivo);
        return true;
    }

    QString m_nome;
    std::shared_ptr<QStringList> m_registro;
    QString m_arquivo;
    bool m_aberto = false;
    bool m_tocando = false;
    int64_t m_posicao = 0;
};

} // namespace media
