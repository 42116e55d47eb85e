#pragma once
// Local copies of remote media. A media name stored in the project database may be a web
// address ("HTTP:" or "FTP:" at its start, in any letter case); the code about to use such
// a name asks ObtemArquivoWeb for a local copy and uses the copy's path instead.
//
// A copy is downloaded once per name into the download folder and reused whenever the
// same name is asked for again; each file downloaded is listed in the start-up state's
// list of downloads, whose files are deleted when the player ends. A file that was already
// there under the local name is used as it is and never listed.
//
// The local name, built by NomeLocalArquivoWeb, is the download folder followed by one
// file name made of, with nothing between them:
//   the kind letter; "_" repeated 20 minus the length of the trimmed screen code (the code
//   itself is not in the name); the prefix; the index as text, trimmed; "_" and the first
//   8 hex digits of the SHA-1 of the trimmed address, so that two addresses with the same
//   last part never share one copy; and, when the address does not end in "/", "_" and the
//   last part of the address (everything after its last "/", blanks included).
// That file name is made safe ("/", "\", ":" and control characters become "_", a name of
// dots becomes "_", a long one is shortened before its extension), so the copy always lies
// directly inside the download folder.
#include "platform/net/Transfer.h"
#include "platform/vb/Value.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <chrono>
#include <cstdint>
#include <vector>

// The transfers of a run, screen by screen. Each screen has one time budget for all its
// transfers together, counted from its first transfer: a transfer gets no more than what
// is left of it, and once it is spent the screen's other remote files are not asked for,
// so that five servers that never answer cost one budget, not five. A server (host and
// port) whose transfer timed out or could not connect is remembered for the run and not
// asked again.
class TransferenciasTela {
public:
    explicit TransferenciasTela(std::chrono::milliseconds orcamento = std::chrono::seconds(30))
        : m_orcamento(orcamento)
    {
    }

    // The screen loading calls this as a screen starts loading: a new budget.
    void novaTela() { m_relogio.invalidate(); }
    void setOrcamento(std::chrono::milliseconds orcamento) { m_orcamento = orcamento; }

    // What is left of the present screen's budget; its clock starts at the first call.
    std::chrono::milliseconds restante();
    bool falhou(const QString& servidor) const { return m_falhos.contains(servidor); }
    void marcaFalha(const QString& servidor) { m_falhos.insert(servidor); }

private:
    std::chrono::milliseconds m_orcamento;
    QElapsedTimer m_relogio;
    QSet<QString> m_falhos;
};

// Where ObtemArquivoWeb keeps its copies, where it lists them, and the limits of a transfer.
struct ContextoDownload {
    QString pasta;                          // the run's private download folder
    std::vector<QString>& vetArqBaixados;   // EstadoInicio's list of downloads, used from element 1
    int16_t& nArqBaixados;                  // and its count
    net::TransferLimits limites;            // ConfiguracaoSite::limitesDownload
    TransferenciasTela* transferencias = nullptr; // the run's screen budget and failed servers; none: no budget
};

// The local name of the copy of the web name `nome`, inside `pasta`; "" when `pasta` is
// empty (no download folder), when `nome` holds
// no "/", when the trimmed screen code is longer than 20 characters, or when a value
// cannot be read as text (Null). Nothing is downloaded. Every code that looks for an
// existing copy builds its name with this function.
QString NomeLocalArquivoWeb(const QString& pasta, const vb::Value& nome, const QString& letra,
                            const vb::Value& tela, const QString& prefixo, const vb::Value& indice);

// The full path of the local copy of the web name `nome`: the existing file of the local
// name, or a new download of the trimmed address, listed in `ctx`. "" when the local name
// cannot be built or the transfer fails (error status, time or size limit, cut connection,
// folder not writable, list full, the screen's budget spent, a server that failed before);
// then nothing is listed and no file is left behind. The transfer runs on a thread of its
// own: the caller waits for it, while the window goes on painting and running its
// timers (the user's input waits until the transfer ends).
QString ObtemArquivoWeb(ContextoDownload& ctx, const vb::Value& nome, const QString& letra, const vb::Value& tela,
                        const QString& prefixo, const vb::Value& indice);
