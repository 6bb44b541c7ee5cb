# cmake -DDB=compile_commands.json -P compile_commands.cmake: each entry as two lines, the file
# and its command, for tests/clang_warnings.sh (the shell has no JSON reader of its own).
file(READ ${DB} json)
string(JSON n LENGTH ${json})
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON file GET ${json} ${i} file)
  string(JSON command GET ${json} ${i} command)
  message("${file}\n${command}")
endforeach()
