#pragma once
// A run-time failure as the player reports it: a number and a description, shown by the
// local handlers as "number:description".
#include <QString>
#include <exception>
#include <stdexcept>

namespace vb {

// The failure numbers the player meets.
enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrFileAlreadyOpen = 55,
    ErrPermissionDenied = 70,
    ErrFileAccess = 75,
    ErrPathNotFound = 76,
    ErrObjectNotSet = 91,
    ErrInvalidUseOfNull = 94,
    ErrNoSuchElement = 340,
    ErrAlreadyLoaded = 360,
    ErrUnloadDesignTime = 362,
    ErrInvalidPropertyValue = 380,
    ErrObjectRequired = 424,
    ErrDuplicateKey = 457,
    ErrInvalidPicture = 481,
};

class VbError : public std::runtime_error {
public:
    VbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number(number), description(description) {}

    // "number:description", the text the local handlers show.
    QString text() const { return QString::number(number) + QLatin1Char(':') + description; }

    int number;
    QString description;
};

// The standard description of a failure number, in Portuguese.
QString errorDescription(int number);

[[noreturn]] void raise(int number);

// A step `where` passed over for `falha`: a line for the lesson on the console, in
// Portuguese and bounded as FalhasDaAula.h says, and the developer's note under
// "trovo.passos".
void reportSkippedStep(const char* where, const std::exception& falha);
// The same for a step that began when `arquivosAntes` faults of the lesson's files had been
// met (arquivosDaAulaDitos): a file's failure whose file was said during the step is not said
// again.
void reportSkippedStep(const char* where, const std::exception& falha, quint64 arquivosAntes);
quint64 arquivosDaAulaDitos();

// One statement under "continue past a failing statement": a step that fails is passed
// over (reported under `where`, see reportSkippedStep) and the caller goes on. True when
// the step ran to its end.
template <typename Step>
bool resumeNext(Step&& step, const char* where)
{
    const quint64 arquivosAntes = arquivosDaAulaDitos();
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        reportSkippedStep(where, e, arquivosAntes);
        return false;
    }
}

} // namespace vb
