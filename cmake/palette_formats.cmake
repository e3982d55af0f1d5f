# The palette formats by their --format names, as the format table (src/palette/formats.cpp) names them. The fuzz
# build makes one target of each (fuzz_<name>_palette), and tests/palette/fuzzed_formats_test.cpp checks this list
# against the table, so a format added to the table without its name here turns that test red.
set(TESSORA_PALETTE_FORMATS ase aco act kpl sbz bild gpl jasc riff csv soc scribus json paintnet scss css hex)
