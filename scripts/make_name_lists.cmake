# Builds the name lists that the athlete dialog's test fill draws from,
# resources/names/firstnames.txt and resources/names/lastnames.txt, from the
# real athletes of tests/data/combine_pro_day.csv. Only athletes whose name is
# one first name and one last name, both of letters alone, count ("C.J.
# Gaddis", "Kyle Van Noy" and "Marvin Harrison Jr." do not). Each list holds
# the 200 names that the most athletes bear (the program reads no more; ties go
# by alphabet), written one a line in sorted order.
#
#   cmake -P scripts/make_name_lists.cmake
cmake_minimum_required(VERSION 3.25)

cmake_path(SET root NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/..")
set(source ${root}/tests/data/combine_pro_day.csv)
set(target ${root}/resources/names)
set(limit 200)

file(STRINGS ${source} lines ENCODING UTF-8)
list(POP_FRONT lines header)
string(REPLACE "," ";" header "${header}")
list(FIND header "player" column)
if(column LESS 0)
    message(FATAL_ERROR "${source} has no column \"player\".")
endif()

# Each athlete once, however many years the file lists him.
set(athletes)
foreach(line IN LISTS lines)
    string(REPLACE "," ";" cells "${line}")
    list(GET cells ${column} name)
    string(STRIP "${name}" name)
    if(name MATCHES "^[A-Za-z]+ [A-Za-z]+$")
        list(APPEND athletes "${name}")
    endif()
endforeach()
list(REMOVE_DUPLICATES athletes)

set(firsts)
set(lasts)
foreach(name IN LISTS athletes)
    string(REPLACE " " ";" words "${name}")
    list(GET words 0 first)
    list(GET words 1 last)
    list(APPEND firsts ${first})
    list(APPEND lasts ${last})
endforeach()

# Writes the limit most frequent of names, sorted, one a line.
function(write_most_frequent names file)
    foreach(name IN LISTS names)
        if(NOT DEFINED count_${name})
            set(count_${name} 0)
        endif()
        math(EXPR count_${name} "${count_${name}} + 1")
    endforeach()
    set(distinct ${names})
    list(REMOVE_DUPLICATES distinct)
    # "rank|name" with a rank of equal width that falls as the count rises,
    # so that sorting the texts puts the most frequent first.
    set(ranked)
    foreach(name IN LISTS distinct)
        math(EXPR rank "1000000 - ${count_${name}}")
        list(APPEND ranked "${rank}|${name}")
    endforeach()
    list(SORT ranked)
    list(SUBLIST ranked 0 ${limit} ranked)
    list(TRANSFORM ranked REPLACE "^[0-9]+\\|" "")
    list(SORT ranked)
    list(JOIN ranked "\n" text)
    file(WRITE ${file} "${text}\n")
    list(LENGTH ranked count)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${root} OUTPUT_VARIABLE shown)
    message(STATUS "${shown}: ${count} names")
endfunction()

write_most_frequent("${firsts}" ${target}/firstnames.txt)
write_most_frequent("${lasts}" ${target}/lastnames.txt)
