# Writes the schema file INPUT into OUTPUT as a C++ raw string.
file(READ ${INPUT} text)
file(WRITE ${OUTPUT}
  "// Generated from trovo_schema.sql; edit that file instead.\n"
  "#include \"TrovoSchema.h\"\n\n"
  "namespace schema {\n\n"
  "const char* projectSql()\n{\n"
  "    return R\"trovo_schema(" "${text}" ")trovo_schema\";\n"
  "}\n\n"
  "} // namespace schema\n")
