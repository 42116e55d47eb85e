#include "Fields.h"

#include "DbError.h"

#include <link.h>
#include <utility>
#include <vector>

namespace db {

namespace {

// The program's own segments that are mapped read-only (its code and constant data):
// text lying there never changes, so a name found there by its address needs no second
// look at its bytes.
std::vector<std::pair<quintptr, quintptr>> segmentosSomenteLeitura()
{
    std::vector<std::pair<quintptr, quintptr>> faixas;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dados) {
            auto& lista = *static_cast<std::vector<std::pair<quintptr, quintptr>>*>(dados);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& s = info->dlpi_phdr[i];
                if (s.p_type == PT_LOAD && !(s.p_flags & PF_W)) {
                    const quintptr inicio = info->dlpi_addr + s.p_vaddr;
                    lista.emplace_back(inicio, inicio + s.p_memsz);
                }
            }
            return 1;   // the program itself comes first: its libraries may be unloaded
        },
        &faixas);
    return faixas;
}

bool textoFixo(const char* texto)
{
    static const std::vector<std::pair<quintptr, quintptr>> faixas = segmentosSomenteLeitura();
    const auto endereco = reinterpret_cast<quintptr>(texto);
    for (const auto& [inicio, fim] : faixas)
        if (endereco >= inicio && endereco < fim)
            return true;
    return false;
}

} // namespace

void Fields::add(const QString& name, FieldType type)
{
    const QString key = name.toLower();
    if (!m_index.contains(key)) {   // a query may name one column twice: the first counts
        m_index.insert(key, count());
        m_exact.insert(name, count());
    }
    m_names.push_back(name);
    m_types.push_back(type);
    if (!m_porEndereco || m_porEndereco->usada || m_porEndereco.use_count() > 1)
        m_porEndereco = std::make_shared<PorEndereco>();
}

int Fields::find(const QString& name) const
{
    const auto exact = m_exact.constFind(name);
    if (exact != m_exact.cend())
        return *exact;
    return m_index.value(name.toLower(), -1);
}

int Fields::require(const QString& name) const
{
    const int i = find(name);
    if (i < 0)
        raise(ErrItemNotFound);
    return i;
}

int Fields::find(const char* name) const
{
    if (!m_porEndereco)   // no field at all
        return -1;
    auto& tabela = m_porEndereco->lugares;
    // Literals lie a few bytes apart: a multiplicative hash spreads their addresses.
    const auto inicio = static_cast<size_t>((quint64(reinterpret_cast<quintptr>(name)) * 0x9E3779B97F4A7C15ull) >>
                                            (64 - kBitsPorEndereco));
    Resposta* lugar = nullptr;
    for (size_t k = 0; k < kSondagens; ++k) {
        Resposta& r = tabela[(inicio + k) % tabela.size()];
        if (r.endereco == name) {
            if (r.fixo || qstrcmp(r.nome.constData(), name) == 0)
                return r.indice;
            lugar = &r;   // the buffer now holds another name: answered again below
            break;
        }
        if (!r.endereco) {
            lugar = &r;
            break;
        }
    }
    if (!lugar)
        lugar = &tabela[inicio];
    m_porEndereco->usada = true;
    lugar->indice = find(QString::fromUtf8(name));
    lugar->nome = QByteArray(name);
    lugar->endereco = name;
    lugar->fixo = textoFixo(name);
    return lugar->indice;
}

int Fields::require(const char* name) const
{
    const int i = find(name);
    if (i < 0)
        raise(ErrItemNotFound);
    return i;
}

void Fields::check(int i) const
{
    if (i < 0 || i >= count())
        raise(ErrItemNotFound);
}

QByteArray valueBytes(const vb::Value& value)
{
    if (value.isNull() || value.isEmpty())
        return QByteArray();
    if (value.isString())
        return valueTextToBytes(value.stringRef());
    return value.toString().toUtf8();
}

} // namespace db
