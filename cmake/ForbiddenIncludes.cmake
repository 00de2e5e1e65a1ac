# Fails, naming each line, where a file under FOLDER includes a header of the
# top folder FORBIDDEN of src/ ("FORBIDDEN/..."); touches STAMP otherwise.
#   cmake -DFOLDER=<folder> -DFORBIDDEN=<name> -DSTAMP=<file> -P ForbiddenIncludes.cmake
file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
set(found)
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${FORBIDDEN}/")
    foreach(line ${lines})
        list(APPEND found "${file}: ${line}")
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "${FOLDER} includes nothing of ${FORBIDDEN}/, but:\n  ${text}")
endif()
file(TOUCH ${STAMP})
