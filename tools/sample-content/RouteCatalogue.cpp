/*
 * Holds the texts, positions and settings of the sample routes as nested literals, with one
 * builder function per route. Routes() runs the builders on its first call and keeps the result in
 * one shared list that the rest of the tool reads. Order matters here: QueueObjectMedia in
 * SampleContent.cpp fills its nested vectors in the same sequence of routes and places, so
 * position is what ties a place to its photos and guides. The first route in the list is also the
 * one written out as the GPX walk.
 */
#include "Catalogue.h"

namespace glendrow::sample {

namespace {

// Habitat ids of the mini games.
constexpr int kForest = 1;
// The id is stored in the place and handed to LandscapePainter::Paint together with the photo's
// seed. Changing a number here therefore changes what the painter gets for the places that use the
// constant, and the ids in Habitats() go to a feed of their own.
constexpr int kDunes = 2;
constexpr int kSwamp = 3;
constexpr int kMeadow = 4;

// As the first entry of Routes(), this route is also the source of walk.gpx, so the order and
// coordinates of its places shape that track. The walk visits 101 to 105 in sequence, and its
// starting point lies on the line from 102 through 101, extended beyond 101. Since 102 lies
// south-west of 101, the walker comes from the north-east. Swapping the first two places would
// move the start to the other end of that line, and putting another route first in Routes() would
// replace the walk altogether.
RouteEntry CuronianSpit() {
  // The braces are filled by position, without field names. Two neighbouring numbers of the same
  // type, such as latitude and longitude, can be swapped and still compile, so a new place is best
  // copied from an existing one and changed value by value. A place that ends without a
  // GuideLanguages value gets that field's default; 105 names LithuanianOnly, so QueueGuide
  // returns nothing for its English guide even where an English voice is available.
  return {
      1,
      {"Kuršių nerija", "Curonian Spit"},
      {
          {101,
           {"Raganų kalnas", "Hill of Witches"},
           {"Raganų kalnas – pušimis apaugusi kopa Juodkrantėje, kurioje stovi dešimtys medinių skulptūrų, "
            "vaizduojančių lietuvių pasakų ir sakmių veikėjus. Senajame pušyne galima išgirsti juodosios "
            "meletos kalenimą.",
            "The Hill of Witches is a pine-covered dune in Juodkrantė with dozens of wooden sculptures of "
            "characters from Lithuanian folk tales. In the old pine wood you can hear the drumming of the "
            "Black Woodpecker."},
           55.5465,
           21.1195,
           kForest,
           10,
           {1, 2, 3},
           3},
          {102,
           {"Juodkrantės kormoranų kolonija", "Juodkrantė cormorant colony"},
           {"Pušyne prie Juodkrantės peri tūkstančiai didžiųjų kormoranų ir pilkųjų garnių. Apžvalgos "
            "aikštelė leidžia stebėti lizdus medžių viršūnėse netrukdant paukščių.",
            "In the pine forest near Juodkrantė thousands of Great Cormorants and Grey Herons nest "
            "together. A viewing platform lets you watch the nests in the treetops without disturbing the "
            "birds."},
           55.5290,
           21.1090,
           kForest,
           6,
           {1, 2},
           4},
          {103,
           {"Naglių rezervatas", "Nagliai Nature Reserve"},
           {"Naglių gamtiniame rezervate plyti Mirusios kopos – pustomo smėlio kalvos, po kuriomis "
            "palaidoti keli seni žvejų kaimai. Nuo kopų atsiveria Kuršių marios, virš kurių dažnai sklando "
            "jūrinis erelis.",
            "The Nagliai Nature Reserve holds the Dead Dunes, hills of drifting sand that buried several "
            "old fishing villages. From the dunes you overlook the Curonian Lagoon, where White-tailed "
            "Eagles often soar."},
           55.4330,
           21.0830,
           kDunes,
           5,
           {2, 3, 4},
           3},
          {104,
           {"Parnidžio kopa", "Parnidis Dune"},
           {"Parnidžio kopa prie Nidos – viena aukščiausių kopų Kuršių nerijoje. Jos viršūnėje stovi "
            "saulės laikrodis, o aplink plyti pilkųjų kopų smėlynai, virš kurių pavasarį gieda vieversiai.",
            "The Parnidis Dune near Nida is one of the highest dunes on the Curonian Spit. A sundial stands "
            "on its top, and around it stretch the grey dunes, where skylarks sing in spring."},
           55.2925,
           21.0115,
           kDunes,
           12,
           {1, 2, 3},
           4},
          {105,
           {"Nidos marių pakrantė", "Nida lagoon shore"},
           {"Nendrėmis apaugusi Kuršių marių pakrantė Nidoje – rami vieta vandens paukščiams. Čia ištisus "
            "metus galima pamatyti gulbes nebyles, o pavasarį ir rudenį – ir migruojančias antis.",
            "The reed-fringed shore of the Curonian Lagoon at Nida is a quiet place for waterbirds. Mute "
            "Swans can be seen here all year round, and migrating ducks in spring and autumn."},
           55.3060,
           21.0050,
           kSwamp,
           8,
           {1, 2, 3, 4},
           2,
           GuideLanguages::LithuanianOnly},
      }};
}

// The English place names here also become the names of the audio files. Slug turns "Tussock fen
// at the bog's edge" into tussock-fen-at-the-bog-s-edge, and QueueGuide adds the voice and the
// extension, giving for example tussock-fen-at-the-bog-s-edge-en.ogg. Both languages use the
// English name for the file, so rewording it renames the Lithuanian recording too.
RouteEntry CepkeliaiMarsh() {
  // The place ids are more than labels: they are mixed into the photo seeds and passed to
  // MediaStore::Reserve. Renumbering a place gives its photos other seeds, and two places with the
  // same id would share the seed of their first photo, their second and so on. The hundreds digit
  // follows the route id, which keeps the ids of the routes apart.
  return {
      2,
      {"Čepkelių raistas", "Čepkeliai Marsh"},
      {
          {201,
           {"Marcinkonių pušynai", "Marcinkonys pine forests"},
           {"Marcinkonys – Dzūkijos nacionalinio parko kaimas prie Čepkelių rezervato. Aplinkiniuose "
            "pušynuose ir prie miško upelių peri retas ir slapus juodasis gandras.",
            "Marcinkonys is a village in Dzūkija National Park beside the Čepkeliai reserve. The rare and "
            "shy Black Stork nests in the surrounding pine forests and along the forest streams."},
           54.0600,
           24.4000,
           kForest,
           2,
           {1, 2},
           3},
          {202,
           {"Čepkelių pažintinis takas", "Čepkeliai nature trail"},
           {"Čepkelių raistas – didžiausia Lietuvos pelkė. Mediniu taku galima nueiti iki apžvalgos "
            "bokštelio, nuo kurio matyti plačios aukštapelkės su salomis ir ežerėliais. Čia peri daug "
            "pilkųjų gervių.",
            "The Čepkeliai Marsh is the largest bog in Lithuania. A wooden boardwalk leads to an "
            "observation tower overlooking wide raised bogs with islands and small lakes. Many Common "
            "Cranes nest here."},
           54.0450,
           24.4350,
           kSwamp,
           3,
           {1, 2, 3},
           3},
          {203,
           {"Raisto pakraščio kemsynas", "Tussock fen at the bog's edge"},
           {"Raisto pakraštyje žolių kemsai kaitaliojasi su šlapiomis įdubomis. Pavasario pavakariais čia "
            "iš dangaus girdėti perkūno oželio mekenimas.",
            "At the edge of the bog grassy tussocks alternate with wet hollows. On spring evenings the "
            "bleating of the Common Snipe can be heard from the sky."},
           54.0200,
           24.4700,
           kSwamp,
           14,
           {1, 2},
           2,
           GuideLanguages::EnglishOnly},
          {204,
           {"Katros slėnis", "Katra valley"},
           {"Katra – vingiuota upė pietiniame Čepkelių raisto pakraštyje, netoli Baltarusijos sienos. Jos "
            "pakrantės pievose ir stačiuose krantuose galima išvysti paprastąjį tulžį.",
            "The Katra is a winding river along the southern edge of the Čepkeliai Marsh, near the "
            "Belarusian border. Along its meadows and steep banks you may spot the Common Kingfisher."},
           53.9600,
           24.4900,
           kMeadow,
           9,
           {2, 3},
           3},
      }};
}

// The long texts are adjacent string literals that the compiler joins with nothing in between, so
// a piece that breaks between two words has to keep its space before the closing quote. The name
// and the description are also what the guide speaks, joined by a full stop and a space, so a name
// needs no full stop of its own. The letters have to stay UTF-8, because Slug reads the names byte
// by byte: "Žuvintas marsh trail" becomes zuvintas-marsh-trail.
RouteEntry Zuvintas() {
  return {
      3,
      {"Žuvintas", "Žuvintas"},
      {
          {301,
           {"Žuvinto ežero apžvalgos bokštas", "Lake Žuvintas observation tower"},
           {"Žuvintas – seniausias Lietuvos rezervatas, įkurtas 1937 metais. Nuo apžvalgos bokšto matyti "
            "užžėlęs ežeras ir platūs nendrynai, iš kurių pavasarį sklinda didžiojo baublio baubimas.",
            "Žuvintas is Lithuania's oldest nature reserve, founded in 1937. From the observation tower you "
            "see the overgrown lake and its wide reedbeds, from which the booming of the Eurasian Bittern "
            "rises in spring."},
           54.4950,
           23.6180,
           kSwamp,
           4,
           {1, 2},
           3},
          {302,
           {"Žuvinto pelkių takas", "Žuvintas marsh trail"},
           {"Pažintinis takas veda per šlapias pievas ir nendrynus ežero pakraštyje. Virš nendrių žemai "
            "sklando nendrinės lingės, o vasarą gausu laumžirgių.",
            "The nature trail crosses wet meadows and reedbeds at the edge of the lake. Western Marsh "
            "Harriers glide low over the reeds, and dragonflies abound in summer."},
           54.4870,
           23.6050,
           kSwamp,
           13,
           {1, 2, 3},
           2},
          {303,
           {"Buktos miškas", "Bukta forest"},
           {"Buktos miškas – senas mišrus miškas šalia Žuvinto. Jo ramybėje peri juodieji gandrai, o "
            "pavasarį miškas skamba nuo giesmininkų balsų.",
            "Bukta forest is an old mixed forest beside Žuvintas. Black Storks nest in its quiet depths, "
            "and in spring the forest rings with songbirds."},
           54.4600,
           23.6700,
           kForest,
           2,
           {1, 2, 3},
           3},
          {304,
           {"Amalvo pelkė", "Amalvas wetland"},
           {"Amalvo pelkė ir aplinkinės šlapios pievos – vieta, kur vasaros naktimis griežia griežlės. "
            "Pelkė atkuriama užtvenkiant senus melioracijos griovius.",
            "The Amalvas wetland and its wet meadows are a place where Corn Crakes call on summer nights. "
            "The fen is being restored by blocking old drainage ditches."},
           54.5550,
           23.5000,
           kMeadow,
           11,
           {2, 3},
           3,
           GuideLanguages::LithuanianOnly},
      }};
}

// Place 403 is marked EnglishOnly, so Wants refuses "lt" and QueueGuide returns before any file is
// reserved for a Lithuanian recording. With these four places the catalogue holds 5 + 4 + 4 + 4 =
// 17 objects, the number CountObjects adds up for the summary line.
RouteEntry NemunasDelta() {
  return {
      4,
      {"Nemuno delta", "Nemunas Delta"},
      {
          {401,
           {"Ventės ragas", "Ventė Cape"},
           {"Ventės rago ornitologinė stotis, įkurta 1929 metais, – viena seniausių paukščių žiedavimo "
            "stočių Europoje. Rudenį pro šį ragą migruoja šimtai tūkstančių paukščių.",
            "The Ventė Cape ornithological station, founded in 1929, is one of the oldest bird ringing "
            "stations in Europe. In autumn hundreds of thousands of birds pass over this cape."},
           55.3420,
           21.1900,
           kMeadow,
           12,
           {1, 3},
           4},
          {402,
           {"Rusnės sala", "Rusnė Island"},
           {"Rusnė – didžiausia Lietuvos sala, apsupta Nemuno deltos atšakų. Jos pievose ir sodybose gausu "
            "baltųjų gandrų lizdų.",
            "Rusnė is the largest island in Lithuania, surrounded by the branches of the Nemunas delta. Its "
            "meadows and farmsteads are full of White Stork nests."},
           55.2980,
           21.3700,
           kMeadow,
           1,
           {1, 2, 3},
           3},
          {403,
           {"Kniaupo įlanka", "Kniaupas Bay"},
           {"Sekli, nendrėmis apaugusi Kniaupo įlanka prie Ventės – mėgstama garnių ir ančių maitinimosi "
            "vieta. Ramiu oru čia matyti, kaip pilkieji garniai kantriai tyko žuvies.",
            "The shallow, reed-fringed Kniaupas Bay near Ventė is a favourite feeding place for herons and "
            "ducks. On calm days you can watch Grey Herons waiting patiently for fish."},
           55.3650,
           21.2300,
           kSwamp,
           7,
           {1, 2, 3},
           2,
           GuideLanguages::EnglishOnly},
          {404,
           {"Minijos kaimas", "Minija village"},
           {"Minijos kaimas, kurio vienintelė gatvė – pati Minijos upė, vadinamas Lietuvos Venecija. "
            "Aplinkinėse užliejamose pievose vasaros naktimis griežia griežlės.",
            "Minija village, whose only street is the Minija river itself, is called the Venice of "
            "Lithuania. In the surrounding flood meadows Corn Crakes call on summer nights."},
           55.3430,
           21.3040,
           kMeadow,
           11,
           {2, 3},
           3},
      }};
}

}  // namespace

// A new route needs a builder above and a call in this list. Appending it at the end leaves the
// positions of the existing routes and the choice of the GPX walk as they are.
const std::vector<RouteEntry>& Routes() {
  // A function-local static is built once, on the first call, and that initialisation is
  // thread-safe in C++. Later calls cost no copying of the long texts.
  static const std::vector<RouteEntry> routes = {CuronianSpit(), CepkeliaiMarsh(), Zuvintas(),
                                                 NemunasDelta()};
  // The reference stays valid until the program exits, so callers may loop over it or keep
  // pointers to its entries.
  return routes;
}

}  // namespace glendrow::sample
