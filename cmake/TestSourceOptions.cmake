# vantrel_test_source_options() compiles the sources of the calling folder as
# the tests' own: without AddressSanitizer's instrumentation and the fuzzer's
# (the libraries under test keep both; the programs still link their runtime,
# so every allocation is watched), with UndefinedBehaviorSanitizer. Test
# sources compile in about two thirds of the time without them.
function(vantrel_test_source_options)
    get_directory_property(options COMPILE_OPTIONS)
    list(TRANSFORM options REPLACE "^-fsanitize=(fuzzer-no-link,)?address,undefined$"
         "-fsanitize=undefined")
    list(REMOVE_DUPLICATES options)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
