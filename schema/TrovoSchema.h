#pragma once
// The SQL text (trovo_schema.sql) that creates the tables and indexes of a project
// database, for the tests and the demo generator.

namespace schema {

const char* projectSql();

} // namespace schema
