#include "DbError.h"

namespace db {

namespace {

QString describe(int number, const QString& name)
{
    switch (number) {
    case ErrObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case ErrInvalidArgument:
        return QStringLiteral("Invalid argument.");
    case ErrNoCurrentIndex:
        return QStringLiteral("Operation invalid without a current index.");
    case ErrUpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case ErrNoCurrentRecord:
        return QStringLiteral("No current record.");
    case ErrDuplicateValues:
        return QStringLiteral("The changes you requested to the table were not successful because "
                              "they would create duplicate values in the index, primary key, or "
                              "relationship.");
    case ErrFileNotFound:
        return QStringLiteral("Could not find file '%1'.").arg(name);
    case ErrReadOnly:
        return QStringLiteral("Cannot update. Database or object is read-only.");
    case ErrInvalidPassword:
        return QStringLiteral("Not a valid password.");
    case ErrNoTransaction:
        return QStringLiteral("You tried to commit or rollback a transaction without first "
                              "beginning a transaction.");
    case ErrInvalidPath:
        return QStringLiteral("'%1' isn't a valid path.").arg(name);
    case ErrDiskOrNetwork:
        return QStringLiteral("Disk or network error.");
    case ErrCannotOpenFile:
        return QStringLiteral("Cannot open the file '%1': permission denied.").arg(name);
    case ErrTooFewParameters:
        return QStringLiteral("Too few parameters. Expected 1.");
    case ErrTableNotFound:
        return QStringLiteral("Cannot find the input table or query '%1'. Make sure it exists and "
                              "that its name is spelled correctly.").arg(name);
    case ErrSyntax:
        return QStringLiteral("Syntax error in query expression '%1'.").arg(name);
    case ErrDatabaseExists:
        return QStringLiteral("Database already exists.");
    case ErrLocked:
        return QStringLiteral("Could not update; currently locked.");
    case ErrNotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case ErrRecordDeleted:
        return QStringLiteral("Record is deleted.");
    case ErrItemNotFound:
        return QStringLiteral("Item not found in this collection.");
    case ErrUnrecognizedFormat:
        return QStringLiteral("Unrecognized database format '%1'.").arg(name);
    case ErrDatabaseInUse:
        return QStringLiteral("You attempted to open a database that is already opened exclusively "
                              "by another user. Try again when the database is available.");
    case ErrObjectInvalid:
        return QStringLiteral("Object invalid or no longer set.");
    case ErrCriteriaTypeMismatch:
        return QStringLiteral("Data type mismatch in criteria expression.");
    case ErrNotAnIndex:
        return QStringLiteral("'%1' is not an index in this table.").arg(name);
    default:
        return name.isEmpty() ? QStringLiteral("Reserved error.") : name;
    }
}

} // namespace

vb::VbError error(int number, const QString& name) { return vb::VbError(number, describe(number, name)); }

void raise(int number, const QString& name) { throw error(number, name); }

} // namespace db
