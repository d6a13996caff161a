# cmake -DFOLDER=… -DFILES=… -DOUTPUT=… -P EmbedFiles.cmake
# Writes one C++ initialiser {"name", "bytes"sv}, for each file. Names are relative to FOLDER.

set(rows "")
foreach(file IN LISTS FILES)
    file(RELATIVE_PATH name ${FOLDER} ${file})
    file(READ ${file} bytes HEX)
    string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
    string(APPEND rows "{\"${name}\", \"${bytes}\"sv},\n")
endforeach()
file(WRITE ${OUTPUT} "${rows}")
