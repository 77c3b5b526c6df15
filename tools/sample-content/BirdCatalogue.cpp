/*
 * Supplies fixed sample data in Lithuanian and English: birds with a description and the numbers
 * for their look, seasons with a short sentence, and habitats with a name. Each of the three
 * functions builds its own list on the first call and returns a reference to that same list from
 * then on. They share no state and can be called in any order. The lists number their entries
 * separately from 1, so an id means something only together with its list: 1 is the White Stork,
 * Spring and Forest. Bird entries carry no season or habitat id.
 */
#include "Catalogue.h"

namespace glendrow::sample {

namespace {
using Patch = BirdLook::Patch;
}

// Each entry is filled by position: id, name, description, look. In the text pairs Lithuanian
// comes first and English second; swapping them still compiles and shows up only as the wrong
// language. Ids run from 1 to 14 in list order, so an entry's index is its id minus one, and the
// eagle with id 5 is at index 4. Inserting or removing an entry in the middle ends that match
// unless the later ones are renumbered, which in turn changes what their ids refer to.
const std::vector<BirdEntry>& Birds() {
  // Neighbouring string literals are joined as they stand, so each piece must bring its own space:
  // "in " and "the world." give "in the world.", without the space "inthe world.". The comma
  // between the two languages matters for the same reason, as leaving it out merges both texts
  // into one. In the look, the seventh number is 0 in exactly the entries with Patch::None (ids 1,
  // 2, 5 and 13). Id 5 alone gives a value after the four fractions; the others leave that member
  // to its default.
  static const std::vector<BirdEntry> birds = {
      {1,
       {"Baltasis gandras", "White Stork"},
       {"Baltasis gandras – Lietuvos nacionalinis paukštis. Lizdus suka ant sodybų medžių, stogų ir elektros "
        "stulpų, o žiemoti išskrenda į Afriką. Lietuvoje gandrų lizdų tankis – vienas didžiausių pasaulyje.",
        "The White Stork is Lithuania's national bird. It builds its nests on farmyard trees, roofs and "
        "electricity poles and winters in Africa. Lithuania has one of the highest densities of stork nests "
        "in "
        "the world."},
       {0xf4f4f0, 0x1f1f1f, 0xfafaf7, 0xffffff, 0xd8352a, 0xd8452f, 0, Patch::None, 0.30, 0.12, 0.17, 0.10}},
      {2,
       {"Juodasis gandras", "Black Stork"},
       {"Juodasis gandras – slapus senų miškų paukštis. Lizdą suka aukštai ant seno medžio, o maisto ieško "
        "miško upeliuose ir pelkėse. Žiemoti išskrenda į Afriką.",
        "The Black Stork is a shy bird of old forests. It nests high in an old tree and feeds in forest "
        "streams and marshes. It winters in Africa."},
       {0x22282b, 0x15191b, 0x263033, 0xf7f7f4, 0xc9302c, 0xcc3b2d, 0, Patch::None, 0.30, 0.12, 0.16, 0.10}},
      {3,
       {"Pilkoji gervė", "Common Crane"},
       {"Pilkoji gervė – aukštas pilkas paukštis su raudona dėme ant viršugalvio. Peri pelkėse, o jos "
        "trimitavimas girdimas už kelių kilometrų. Rudenį gervės susiburia į didelius būrius prieš "
        "skrisdamos "
        "į pietus.",
        "The Common Crane is a tall grey bird with a red patch on its crown. It breeds in bogs and marshes, "
        "and "
        "its trumpeting call carries for kilometres. In autumn cranes gather in large flocks before flying "
        "south."},
       {0x9ea5ab, 0x5f666c, 0x1e1e1e, 0xb9bfc4, 0x6f6a52, 0x3b3b3b, 0xd42a2a, Patch::Crown, 0.30, 0.16, 0.10,
        0.14}},
      {4,
       {"Didysis baublys", "Eurasian Bittern"},
       {"Didysis baublys gyvena tankiuose nendrynuose. Dėl rusvai dryžuotų plunksnų jį sunku pastebėti, "
        "tačiau pavasario vakarais patino baubimas girdimas toli. Išsigandęs jis ištiesia kaklą ir snapą į "
        "viršų ir susilieja su nendrėmis.",
        "The Eurasian Bittern lives in dense reedbeds. Its brown streaked plumage makes it hard to see, but "
        "on "
        "spring evenings the male's booming call carries far. When alarmed it points its neck and bill "
        "upwards "
        "and blends in with the reeds."},
       {0xa9824c, 0x6e4f2a, 0x8a6535, 0xd8bd8a, 0xc9c25a, 0x9aa548, 0x3a2a18, Patch::Crown, 0.16, 0.10, 0.11,
        0.08}},
      {5,
       {"Jūrinis erelis", "White-tailed Eagle"},
       {"Jūrinis erelis – didžiausias Lietuvos plėšrusis paukštis; jo sparnų mojis gali viršyti du metrus. "
        "Suaugę paukščiai turi baltą uodegą. Gyvena prie didelių ežerų, upių ir Kuršių marių, minta žuvimis "
        "ir vandens paukščiais.",
        "The White-tailed Eagle is Lithuania's largest bird of prey; its wingspan can exceed two metres. "
        "Adults have a white tail. It lives near large lakes, rivers and the Curonian Lagoon and feeds on "
        "fish "
        "and waterbirds."},
       {0x6b4a2e, 0x4a321e, 0xd9caa6, 0x7a5636, 0xf0c23a, 0xf0c23a, 0, Patch::None, 0.08, 0.04, 0.09, 0.14,
        0xf5f3ea}},
      {6,
       {"Didysis kormoranas", "Great Cormorant"},
       {"Didysis kormoranas – juodas vandens paukštis, puikiai nardantis ir gaudantis žuvis. Po žvejybos jis "
        "dažnai tupi išskėtęs sparnus, kad šie išdžiūtų. Didžiausia jų kolonija Lietuvoje yra prie "
        "Juodkrantės.",
        "The Great Cormorant is a black waterbird that dives skilfully to catch fish. After fishing it often "
        "perches with its wings spread out to dry. Its largest colony in Lithuania is near Juodkrantė."},
       {0x1b1e1c, 0x3b3526, 0x1b1e1c, 0x24282a, 0x8b8f8f, 0x1a1a1a, 0xf2f0e6, Patch::Cheek, 0.07, 0.08, 0.10,
        0.12}},
      {7,
       {"Pilkasis garnys", "Grey Heron"},
       {"Pilkasis garnys ilgai stovi nejudėdamas sekliame vandenyje ir laukia žuvies. Skrisdamas jis "
        "sulenkia "
        "kaklą S raide. Peri kolonijomis aukštuose medžiuose.",
        "The Grey Heron stands motionless in shallow water for a long time, waiting for a fish. In flight it "
        "folds its neck into an S shape. It nests in colonies in tall trees."},
       {0xaab0b6, 0x6c737a, 0xf2f2ef, 0xdadcdd, 0xe3b53c, 0xb0904a, 0x1c1c1c, Patch::EyeStripe, 0.28, 0.16,
        0.15, 0.09}},
      {8,
       {"Gulbė nebylė", "Mute Swan"},
       {"Gulbė nebylė – vienas sunkiausių skraidančių paukščių. Ją lengva atpažinti iš oranžinio snapo su "
        "juodu gumburu ir grakščiai išlenkto kaklo. Gyvena ežeruose, tvenkiniuose ir Kuršių mariose.",
        "The Mute Swan is one of the heaviest flying birds. It is easy to recognise by its orange bill with "
        "a "
        "black knob and its gracefully curved neck. It lives on lakes, ponds and the Curonian Lagoon."},
       {0xf7f7f3, 0xe9e9e3, 0xfbfbf8, 0xffffff, 0xf08a24, 0x2a2a2a, 0x151515, Patch::EyeStripe, 0.05, 0.22,
        0.09, 0.10}},
      {9,
       {"Paprastasis tulžys", "Common Kingfisher"},
       {"Paprastasis tulžys – ryškiai mėlynas ir oranžinis paukštelis. Jis tupi virš vandens ir staigiai "
        "neria pagauti mažų žuvelių. Lizdą įrengia urve, kurį išsikasa stačiame upės krante.",
        "The Common Kingfisher is a small bird of bright blue and orange. It perches above the water and "
        "dives "
        "swiftly to catch small fish. It nests in a burrow that it digs into a steep river bank."},
       {0x1d8fd0, 0x136fa8, 0x1f86c4, 0xe9782b, 0x1a1a1a, 0xe0463a, 0xf3f1e8, Patch::Cheek, 0.05, 0.02, 0.15,
        0.06}},
      {10,
       {"Juodoji meleta", "Black Woodpecker"},
       {"Juodoji meleta – didžiausias Europos genys. Ji visa juoda, o patinas turi raudoną viršugalvį. Jos "
        "iškaltas dreves vėliau užima kiti paukščiai ir žinduoliai.",
        "The Black Woodpecker is Europe's largest woodpecker. It is all black, and the male has a red crown. "
        "The holes it carves are later used by other birds and mammals."},
       {0x1c1c1e, 0x121214, 0x1c1c1e, 0x26262a, 0xe6dfc8, 0x5a5a5a, 0xd92b2b, Patch::Crown, 0.06, 0.04, 0.12,
        0.14}},
      {11,
       {"Griežlė", "Corn Crake"},
       {"Griežlė dažniau girdima nei matoma. Vasaros naktimis drėgnose pievose skamba patino girgždantis "
        "balsas, primenantis braukimą nagu per šukas. Ji slepiasi aukštoje žolėje ir retai pakyla skristi.",
        "The Corn Crake is heard far more often than seen. On summer nights the male's rasping call, like a "
        "fingernail drawn along a comb, rings out over damp meadows. It hides in tall grass and rarely takes "
        "to "
        "the air."},
       {0xb38c58, 0xa0522d, 0x9a8466, 0xd6c29a, 0xd9a58c, 0xd9b8a0, 0x8e969b, Patch::Cheek, 0.12, 0.04, 0.07,
        0.05}},
      {12,
       {"Dirvinis vieversys", "Eurasian Skylark"},
       {"Dirvinis vieversys – vienas pirmųjų pavasarį grįžtančių paukščių. Patinas gieda ilgai kybodamas "
        "aukštai virš laukų. Lizdą suka ant žemės, tarp žolių.",
        "The Eurasian Skylark is one of the first birds to return in spring. The male sings for a long time "
        "while hovering high above the fields. It nests on the ground among the grass."},
       {0x9c7b55, 0x6f5437, 0x8d6e4a, 0xe6d6b5, 0xd8c8a8, 0xd6a994, 0x5b4128, Patch::Crown, 0.07, 0.02, 0.06,
        0.10}},
      {13,
       {"Nendrinė lingė", "Western Marsh Harrier"},
       {"Nendrinė lingė žemai sklando virš nendrynų, laikydama sparnus pakeltus V raide. Lizdą suka "
        "nendrėse, "
        "o minta smulkiais žinduoliais, paukščiais ir varliagyviais.",
        "The Western Marsh Harrier glides low over reedbeds, holding its wings raised in a V. It nests in "
        "the "
        "reeds and feeds on small mammals, birds and amphibians."},
       {0x7a4e2d, 0x9aa3a8, 0xe4d6b0, 0x8c5a33, 0x2b2b2b, 0xf0c23a, 0, Patch::None, 0.10, 0.04, 0.07, 0.16}},
      {14,
       {"Perkūno oželis", "Common Snipe"},
       {"Perkūno oželis – ilgasnapis pelkių ir drėgnų pievų paukštis. Tuoktuvių skrydžio metu patino "
        "virpančios uodegos plunksnos skleidžia mekenimą, primenantį ožiuko balsą, – iš čia ir kilo jo "
        "vardas.",
        "The Common Snipe is a long-billed bird of bogs and wet meadows. During its display flight the "
        "male's "
        "vibrating tail feathers make a bleating sound like a young goat's, which gave the bird its "
        "Lithuanian "
        "name, Perkūnas's little goat."},
       {0x8a6a43, 0x5e4429, 0x9b7b50, 0xeee3c8, 0x6f604a, 0x8f9a6a, 0xe8d49a, Patch::EyeStripe, 0.08, 0.03,
        0.22, 0.06}},
  };
  // The list lives until the program's statics are destroyed and is const, so references to its
  // entries stay valid across calls. Code that runs during static destruction must not count on
  // it.
  return birds;
}

// Spring is 1 and winter 4, following the year from spring on. The second pair is a short sentence
// written without a full stop, unlike the bird descriptions, so text added here should keep to
// that form to look alike.
const std::vector<SeasonEntry>& Seasons() {
  // Being local to the function, the list is built when first asked for, which lets other static
  // objects use it while they are being set up, whatever the order of the source files. The
  // language guarantees a single construction even when several threads make the first call
  // together.
  static const std::vector<SeasonEntry> seasons = {
      {1,
       {"Pavasaris", "Spring"},
       {"Pavasarį paukščiai grįžta ir suka lizdus", "In spring birds return and build nests"}},
      {2, {"Vasara", "Summer"}, {"Vasarą paukščiai augina jauniklius", "In summer birds raise their young"}},
      {3, {"Ruduo", "Autumn"}, {"Rudenį paukščiai buriasi ir migruoja", "In autumn birds flock and migrate"}},
      {4,
       {"Žiema", "Winter"},
       {"Žiemą čia lieka šalčiui atsparūs paukščiai", "In winter hardy birds stay here"}},
  };
  return seasons;
}

// Habitats have a name pair and no sentence, so an entry is just an id and two words. The letters
// outside ASCII stand directly in the literals here as in the other lists, which means the source
// has to stay in UTF-8 for names such as "Miškas" to come out right.
const std::vector<HabitatEntry>& Habitats() {
  // The brace list is copied into the vector, since an initializer list cannot be moved from;
  // being static, the vector pays for this once and not on each call.
  static const std::vector<HabitatEntry> habitats = {
      {1, {"Miškas", "Forest"}},
      {2, {"Kopos", "Dunes"}},
      {3, {"Pelkė", "Swamp"}},
      {4, {"Pieva", "Meadow"}},
  };
  // Returned by reference, so a caller that wants to change or sort the entries has to take its
  // own copy.
  return habitats;
}

}  // namespace glendrow::sample
